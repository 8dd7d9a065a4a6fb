// Placing UI nodes over world points: a world point becomes the game camera's viewport point v
// (0 to 1 across the screen), and then the anchored position (v.x * W - W/2, v.y * H - H/2)
// relative to the centre of the user-interface root, whose size is W x H.
#pragma once

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace game {

// The anchored position of a viewport point under a root of the given size.
engine::Vec2 ViewportToCentred(engine::Vec3 viewport, engine::Vec2 rootSize);

// The size of the user-interface root in its own units (its canvas's size when it is one).
engine::Vec2 RootSize(engine::RectTransform& root);

// The game camera (CameraData.CameraObject.Ref.camera); null when the scene wires none.
engine::Camera* GameCamera();

// Sets node's anchored position over world point; false (nothing moved) without a camera or
// a root.
bool PlaceOverWorldPoint(engine::RectTransform& node, engine::Vec3 world, const engine::Camera* camera,
                         engine::RectTransform* root);

}  // namespace game
