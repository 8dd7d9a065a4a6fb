// The battle camera's volley rules on plain values: where the fly point stands on a frame of a
// volley and whether the volley is over. One rule serves both sides.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace game {

// The point of the aim's arc at flight parameter t from `start` (launch vector v, gravity g),
// its height held at 0 or above: where the fly point runs once no projectile is left.
engine::Vec3 FlyPointOnArc(engine::Vec3 start, engine::Vec3 v, float gravity, float t);

// One frame of a volley. The fly point runs `lead` along x ahead of the first projectile that
// still exists, or along the aim's arc from the firing castle when none is left.
// Both ends can come in one frame.
struct VolleyFrame {
    engine::Vec3 flyPoint;
    bool timedOut = false;  // no projectile is left and the volley's time is up
    bool reached = false;   // the fly point has come within the hook distance of the target castle
    bool Ends() const { return timedOut || reached; }
};
struct VolleyInput {
    engine::Vec3 arcPoint;                      // FlyPointOnArc for this frame
    std::optional<engine::Vec3> firstProjectile;  // position of the first live projectile
    float lead = 0;                             // +15 for a blue volley, -15 for a red one
    float targetX = 0;                          // x of the castle shot at
    float hookDistance = 0;                     // AimPreset.CastleDistanceHookCamera
    bool timeUp = false;                        // the volley's deadline is earlier than the clock
};
VolleyFrame FollowVolley(const VolleyInput& in);

}  // namespace game
