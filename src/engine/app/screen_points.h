// Screen points for the script's pointer commands: where a finger would touch to reach a world
// point, a scene object, or a button. Screen pixels, origin bottom-left, y up.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

class World;
class GameObject;

// Through the main camera; fails when there is none, or the point is behind it or off screen.
bool WorldScreenPoint(World& world, Vec3 point, Vec2& out, std::string& error);
// A UI node: the centre of its rect on screen. Any other object: its world position, projected.
bool ObjectScreenPoint(World& world, GameObject& object, Vec2& out, std::string& error);
// The centre of the button on `object` (on it or its first child with one), when a touch there
// would reach it: the button is active and interactable, on screen, and no other UI element
// in front takes the touch.
bool ButtonScreenPoint(World& world, GameObject& object, Vec2& out, std::string& error);

// The screen point of a script PATH (`press-at`, `move-at`): a world point or a scene object's
// position. `pathError` says the path leads nowhere; `screenError` that it does but the point
// cannot be touched (no camera, behind it, off screen).
struct PathScreen {
    Vec2 point{};
    std::string pathError, screenError;
    bool ok() const { return pathError.empty() && screenError.empty(); }
};
PathScreen PathScreenPoint(World& world, const std::string& path);
// The same for `click PATH`: the centre of the button on the object the path names.
PathScreen PathButtonPoint(World& world, const std::string& path);

}  // namespace engine
