// Keeps the camera rig's body following its target marker every frame, after all per-frame
// work (the battle camera moves the marker and turns the pivot; it does not move the body).
#pragma once

#include "core/hook_order.h"
#include "services/camera_system.h"

namespace game {

class CameraFollowLogic : public engine::Component {
    KF_COMPONENT(CameraFollowLogic)
    KF_HOOK_ORDER(CameraFollowLogic)
    // Creation: remembers the rig and its camera's orthographic size; subscribes
    // SetTargetObject and SetOrtoZoom.
    void Awake() override;
    // The follow step: toward the marker by delta time x MoveSmooth of the way (at most all of
    // it), and the marker's rotation at once. It runs regardless of the pause flag.
    void LateUpdate() override;

    void SetTargetObject(engine::GameObject* target);
    void SetOrtoZoom(float zoom);

private:
    engine::Ref<CameraObject> _cameraObject;
    float _currentZoom = 0;
};
BOOST_DESCRIBE_STRUCT(CameraFollowLogic, (), ())

}  // namespace game
