// Target search and assignment on plain numbers: the check points along the aim's arc, each
// point's closest approach to them within the capture radius, how many of the candidates a
// volley marks, and which target each attacker is dealt.
//
// Distances are measured in the x-y plane; z is ignored.
#pragma once

#include <span>
#include <vector>

#include "core/shared_types.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace game {

// A search never samples more check points than this along one arc.
constexpr int kMaxCheckPoints = 100;
// An arc is sampled until it has fallen this far below both castles' reference points.
constexpr float kCheckPointDepth = 7.0f;
// Units, rooms and bonuses are aimed at this far above their origin.
constexpr float kAimPointLift = 1.0f;

// The check points of one arc, in order along it. Their x changes monotonically with the flight
// parameter (v.x is constant), which lets a point's nearby check points be found by bisection.
struct CheckPoints {
    std::vector<engine::Vec2> points;
    bool increasingX = true;
};

// Samples the arc from `start` with launch vector v from flight parameter `startTime` in steps of
// `step`, stopping after the first point more than kCheckPointDepth below both `heightBlue` and
// `heightRed`, or at kMaxCheckPoints. Reuses out's storage.
void SampleArc(engine::Vec3 start, engine::Vec3 v, float gravity, float startTime, float step, float heightBlue,
               float heightRed, CheckPoints& out);

// The smallest x-y distance from `point` to a check point that is below `radius`; `radius`
// itself when none is. The same value as comparing every check point, found from the few whose
// x lies within the radius.
float FireLineDistance(const CheckPoints& arc, engine::Vec2 point, float radius);

// How many of n candidates (nearest first) a volley marks. `r1` and `r2` are the draws from
// [0, RandomMiss]: the share r1 percent is left out first; then, when the red side attacks
// (targetSide Blue) a fixed 20 percent of the rest, when the blue side attacks (targetSide Red)
// the share r2 percent of the rest. Always within [min(1, n), n], whatever the draws.
int MarkedCount(int n, UnitSide targetSide, float r1, float r2);

// Deals targets to attackers, both lists already shuffled. Attacker i < the number of targets
// gets target i; each further attacker, on an even draw, joins target j (j uniform below the
// number of targets minus one, or 0 with a single target) while the damage booked against it is
// below its health, and otherwise gets none (-1). Books each attacker's damage in `booked`
// (the first booking replaces, later ones add). Draws from `random` in attacker order.
void AssignTargets(std::span<const float> attackerDamage, std::span<const float> targetHealth,
                   std::span<float> booked, std::span<int> targetOf, engine::RandomStream& random);

}  // namespace game
