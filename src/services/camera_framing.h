// Framing: where a camera of a given orientation must stand so that a box fills a band of the
// screen. The merge phase uses it to show the blue castle whole and centred between the HUD
// strips at the top and bottom of the screen, whatever the castle's size and the screen's shape.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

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
// every corner of the box lies inside the band, centred in it across and up. Nullopt for a band
// that leaves no room or a degenerate view.
std::optional<engine::Vec3> FrameBox(const engine::Bounds& box, engine::Vec3 forward, engine::Vec3 up,
                                     float fieldOfView, float aspect, const FramingBand& band);

// The world box around every active mesh at or under root (each mesh's bounds carried through
// its object's placement); nullopt when there is none.
std::optional<engine::Bounds> WorldBounds(const engine::GameObject& root);

}  // namespace game
