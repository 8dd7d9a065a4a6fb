/*
 * Turns a world point into a position on the user interface. PlaceOverWorldPoint projects the
 * point with the given camera, and ViewportToCentred scales the result to the root's size and
 * moves the origin from the corner to the centre.
 */
#include "screens/screen_position.h"

#include "engine/ui/canvas.h"
#include "services/camera_system.h"

namespace game {

engine::Vec2 ViewportToCentred(engine::Vec3 viewport, engine::Vec2 rootSize) {
    // On a 1000 x 600 root, viewport (0.75, 0.5) gives (750 - 500, 300 - 300) = (250, 0).
    return {viewport.x * rootSize.x - rootSize.x * 0.5f, viewport.y * rootSize.y - rootSize.y * 0.5f};
}

engine::Vec2 RootSize(engine::RectTransform& root) {
    if (auto* canvas = root.GetComponent<engine::Canvas>()) return canvas->size();
    return root.size();
}

engine::Camera* GameCamera() {
    CameraObject* rig = CameraSystem::Data().CameraObject.get();
    if (!rig || !rig->Ref) return nullptr;
    return rig->Ref->camera.get();
}

bool PlaceOverWorldPoint(engine::RectTransform& node, engine::Vec3 world, const engine::Camera* camera,
                         engine::RectTransform* root) {
    if (!camera || !root) return false;
    node.anchoredPosition = ViewportToCentred(camera->WorldToViewportPoint(world), RootSize(*root));
    return true;
}

}  // namespace game
