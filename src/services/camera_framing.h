// Framing: where a camera of a given orientation must stand so that a box fills a band of the
// screen. The merge phase uses it to show the blue castle whole and centred between the HUD
// strips at the top and bottom of the screen, whatever the castle's size and the screen's shape;
// the battle uses it to show the castle the rig follows whole, and while the player aims, the
// tower the volley leaves from together with the enemy tower nearest to it.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "levels/levels_system.h"

namespace engine {
class GameObject;
}

namespace game {

// The part of the screen the box must stay inside, as shares of the screen's height and width
// kept free at each edge.
struct FramingBand {
    float top = 0.15f;
    float bottom = 0.25f;
    float side = 0.05f;
};

// The nearest camera position, for a perspective camera looking along `forward` with `up` (unit,
// orthogonal) and a vertical field of view in degrees at an aspect (width / height), from which
// every corner of the box lies inside the band, centred in it across and up. With minDistance,
// the camera stands at least that far from the box's centre along `forward` (still centred), so a
// small box is not seen from closer than the rig's usual distance. Nullopt for a band that leaves
// no room or a degenerate view.
std::optional<engine::Vec3> FrameBox(const engine::Bounds& box, engine::Vec3 forward, engine::Vec3 up,
                                     float fieldOfView, float aspect, const FramingBand& band,
                                     float minDistance = 0);

// The smallest box holding both.
engine::Bounds Union(const engine::Bounds& a, const engine::Bounds& b);

// What the aim must show: the one box of `from` and the one of `to` that stand nearest each other
// along x (the tower a volley leaves from and the enemy tower it reaches first), joined. Nullopt
// when either list is empty.
std::optional<engine::Bounds> NearestPairBox(const std::vector<engine::Bounds>& from,
                                             const std::vector<engine::Bounds>& to);

// The world box around every active mesh at or under root (each mesh's bounds carried through
// its object's placement); nullopt when there is none.
std::optional<engine::Bounds> WorldBounds(const engine::GameObject& root);

// What the camera shows in a level state. The battle states follow the rig's follow target:
// the red castle before the first aim, after the blue volley and while the red side aims; the
// blue castle after the red volley; the fly point during a volley; and while the player aims
// (ready, pulling, released) the launch tower with the nearest enemy tower.
enum class CameraView { Authored, Merge, FrameRed, FrameBlue, Aim, Volley, Hold };
CameraView ViewFor(LevelState state);

// WorldBounds of each direct child of root that has a mesh, in child order.
std::vector<engine::Bounds> ChildBounds(const engine::GameObject& root);

}  // namespace game
