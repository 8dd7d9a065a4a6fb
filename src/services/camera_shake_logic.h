// Moves the game camera about its place while CameraShakeData.Trauma is above 0. The offset is
// added after every other late hook has placed the camera and taken off again before the next
// frame's work, so the rig's follow, the framing and the battle camera never see it.
#pragma once

#include "core/hook_order.h"
#include "engine/core/math.h"
#include "services/camera_shake_system.h"

namespace game {

class CameraShakeLogic : public engine::Component {
    KF_COMPONENT(CameraShakeLogic)
    KF_HOOK_ORDER(CameraShakeLogic)
public:
    // Creation: subscribes CameraShakeEvents.Shake (adds to the trauma).
    void Awake() override;
    // Every frame before the late hooks: takes last frame's offset off the camera.
    void Update() override;
    // Every frame after the camera has been placed (paused or not): lowers the trauma and puts
    // the camera at its place plus this frame's offset along its right and up axes.
    void LateUpdate() override;

    // The offset now on the camera (zero while still).
    engine::Vec3 AppliedOffset() const { return _applied; }

private:
    void TakeOffset();
    engine::Ref<engine::GameObject> _camera;  // the node the offset was put on
    engine::Vec3 _applied;
};
BOOST_DESCRIBE_STRUCT(CameraShakeLogic, (), ())

}  // namespace game

namespace engine {
class ErrorSink;
}

namespace game {
// Content check: the offset, the rate and the decay are finite and not negative, the rate and
// the decay above 0.
void ValidateCameraShakeSettings(const CameraShakeSettings& s, engine::ErrorSink& errors);
}  // namespace game
