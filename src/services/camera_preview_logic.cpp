/*
 * Poses the rig in one step, without easing: the body at its marker, the camera set back from the
 * pivot, and the pivot tilted and turned as the preset says.
 */
#include "services/camera_preview_logic.h"

#include <algorithm>

namespace game {

void CameraPreviewLogic::PlaceFromPreset() {
    engine::World* w = world() ? world() : engine::World::Current();
    if (!w) return;
    CameraObject* rig = w->FindObjectOfType<CameraObject>();
    CameraSystem::Data().CameraObject.Reset(rig);
    if (!rig) return;
    engine::GameObject* marker = rig->TargetObject.get();
    if (marker) rig->TargetPoint = marker->transform().position();
    rig->transform().SetPosition(rig->TargetPoint);
    const CameraPreset* p = rig->Preset.get();
    CameraRef* ref = rig->Ref.get();
    if (p && ref) {
        const float zoom = std::clamp(p->zoom, 0.0f, 1.0f);
        const float height = std::clamp(p->height, 0.0f, 1.0f);
        // With zoom 0.5 and distances 10 to 30, d is 20 and the camera sits at local z -20.
        const float d = p->cameraDistanceMin + (p->cameraDistanceMax - p->cameraDistanceMin) * zoom;
        if (engine::Camera* cam = ref->camera.get()) cam->transform().SetLocalPosition({0, 0, -d});
        if (engine::GameObject* pivot = ref->cameraPivot.get()) {
            const float tilt = p->anglePivotMin + (p->anglePivotMax - p->anglePivotMin) * height;
            pivot->transform().SetLocalEulerAngles({tilt, p->rotatePivot, 0});
        }
    }
    // Without a marker, the rig keeps to the TargetPoint and TargetDirect already stored on it.
    if (marker) rig->TargetDirect = marker->transform().rotation();
    rig->transform().SetRotation(rig->TargetDirect);
}

}  // namespace game
