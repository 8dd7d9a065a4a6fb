// Whether a target can be shot at all: the arrows of a volley fly from their units' fire points
// to their targets at the aim's elevation (the unit launch law of combat/aim_math.h: the arc
// leaves at that elevation and comes down through the target), and the aim's own arc from the
// blue castle must pass through the target for it to be chosen (a pull the joystick allows, of
// force from the dead zone to 100). A target is reachable at an elevation when both hold and the
// arrow's arc from some shooter meets no obstacle before it reaches the target.
//
// Everything lives in the x-y plane; obstacles are boxes there (the towers' and rooms' collision
// boxes), and the ones the target stands in or on are left out by the caller.
#pragma once

#include <vector>

#include "bots/bot_rules.h"
#include "engine/core/math.h"

namespace game {

struct Box2 {
    engine::Vec2 min, max;
    bool Contains(engine::Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The elevations sampled: from the lowest the aim takes (-20) to 88 degrees, a step apart.
constexpr float kReachLowestAngle = -20.0f;
constexpr float kReachHighestAngle = 88.0f;
constexpr float kReachAngleStep = 0.5f;

// Whether the arc from `fire` at `angle` that comes down through `target` (gravity g) meets an
// obstacle before it gets there (exactly: the arc's height range over each box's x extent);
// true too when no such arc exists at that angle.
bool ArcBlocked(engine::Vec2 fire, engine::Vec2 target, float angle, float gravity, const std::vector<Box2>& obstacles);

// Whether the arrow of at least one shooter at `angle` reaches the target unblocked.
bool ArcClearFromAny(const std::vector<engine::Vec2>& shooters, engine::Vec2 target, float angle, float gravity,
                     const std::vector<Box2>& obstacles);

// The sampled elevations at which the aim from `aimStart` can choose the target and the arrow
// of at least one shooter reaches it unblocked; empty for a dead end.
std::vector<float> ReachAngles(engine::Vec2 aimStart, const std::vector<engine::Vec2>& shooters, engine::Vec2 target,
                               const std::vector<Box2>& obstacles, const AimLaw& law);

}  // namespace game
