// The expert's choice of volley on plain numbers. A volley's arrows go to the red units the aim's
// arc passes near (within the target search's radius: combat/target_search.h), each arrow from
// its unit at the aim's elevation; the more units the arc passes near whose arrows clear the
// cover, the more of the volley lands. So the expert tries, for every red unit and every
// elevation at which arrows reach it past the cover, the pull through it, and keeps the one whose
// arc passes near the most reachable units.
#pragma once

#include <optional>
#include <vector>

#include "bots/reach_rules.h"

namespace game {

struct VolleyTarget {
    engine::Vec2 point;
    std::vector<Box2> obstacles;  // the cover between it and the blue side (its own tower left out)
};

struct VolleyView {
    engine::Vec2 aimStart;
    AimLaw law;
    float radius = 0;     // AimPreset.RadiusAiming
    float startTime = 0;  // AimPreset.StartTimeStamp: the flight parameter the search starts at
    std::vector<engine::Vec2> shooters;
    std::vector<VolleyTarget> targets;
};

// Elevations the expert tries, this far apart (finer than its own aim error of a few degrees
// would tell apart).
constexpr float kVolleyAngleStep = 2.0f;
// A unit counts as passed near when the arc comes within this share of the search radius: the
// aim's error moves the arc by about the rest.
constexpr float kVolleyRadiusShare = 0.8f;

// The nearest the aim's arc for `pull` comes to `point`, over the points the target search
// checks (from `startTime` in steps of radius / 4 until the arc has fallen well below the point).
float AimArcDistance(engine::Vec2 start, Pull pull, const AimLaw& law, float startTime, float radius, engine::Vec2 point);

struct VolleyChoice {
    Pull pull;
    int target = -1;  // the unit the arc goes through
    int reached = 0;  // units passed near whose arrows clear the cover
};

// A volley to skip: a unit's point and an elevation that did no harm in this battle.
struct VolleyMiss {
    engine::Vec2 point;
    float angle = 0;
};

// The volley that reaches the most units (ties: the elevation nearer 45 degrees, then the
// earlier target); nothing when no unit can be reached. Volleys within 1 unit and 3 degrees of
// one in `misses` are skipped.
std::optional<VolleyChoice> BestVolley(const VolleyView& view, const std::vector<VolleyMiss>& misses);

}  // namespace game
