/*
 * Eases the rig's body toward TargetPoint in each late update and copies the marker's rotation
 * without easing. The rig is fetched from CameraData again on each use, so one put there later is
 * picked up.
 */
#include "services/camera_follow_logic.h"

#include <algorithm>

namespace game {

void CameraFollowLogic::Awake() {
    _cameraObject = CameraSystem::Data().CameraObject;
    if (CameraObject* rig = _cameraObject.get())
        if (CameraRef* ref = rig->Ref.get())
            if (engine::Camera* cam = ref->camera.get()) _currentZoom = cam->orthographicSize;
    auto& ev = CameraSystem::Events();
    ev.SetTargetObject += [this](engine::GameObject* target) { SetTargetObject(target); };
    ev.SetOrtoZoom += [this](float zoom) { SetOrtoZoom(zoom); };
}

void CameraFollowLogic::SetTargetObject(engine::GameObject* target) {
    _cameraObject = CameraSystem::Data().CameraObject;
    if (CameraObject* rig = _cameraObject.get()) rig->TargetObject.Reset(target);
}

void CameraFollowLogic::SetOrtoZoom(float zoom) { _currentZoom = zoom; }

void CameraFollowLogic::LateUpdate() {
    _cameraObject = CameraSystem::Data().CameraObject;
    CameraObject* rig = _cameraObject.get();
    if (!rig) return;
    engine::GameObject* marker = rig->TargetObject.get();
    // Without a marker the last TargetPoint stands, and the body keeps gliding to it.
    if (marker) rig->TargetPoint = marker->transform().position();
    const float smooth = rig->Preset ? rig->Preset->MoveSmooth : 0.0f;
    const float dt = world() ? world()->deltaTime() : 0.0f;
    // With MoveSmooth 5, a 0.02 s frame covers 0.1 of the remaining way; a 0.5 s frame would give
    // 2.5, and the clamp to 1 stops the body overshooting.
    const float t = std::clamp(dt * smooth, 0.0f, 1.0f);
    engine::Transform& body = rig->transform();
    const engine::Vec3 pos = body.position();
    body.SetPosition(pos + (rig->TargetPoint - pos) * t);
    if (marker) body.SetRotation(marker->transform().rotation());
}

}  // namespace game
