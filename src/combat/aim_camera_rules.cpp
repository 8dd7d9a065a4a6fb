/*
 * Computes one frame of the volley camera without keeping state: the caller's arc point stands
 * unless a live projectile replaces it.
 */
#include "combat/aim_camera_rules.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::Vec3 FlyPointOnArc(engine::Vec3 start, engine::Vec3 v, float gravity, float t) {
    return {start.x + v.x * t, std::max(0.0f, start.y + v.y * t - 0.5f * gravity * t * t), start.z + v.z * t};
}

VolleyFrame FollowVolley(const VolleyInput& in) {
    VolleyFrame f{in.arcPoint};
    if (in.firstProjectile) {
        f.flyPoint = *in.firstProjectile + engine::Vec3{in.lead, 0, 0};
    } else if (in.timeUp) {
        f.timedOut = true;
    }
    // Only x is compared, so the fly point's height does not matter.
    if (std::fabs(f.flyPoint.x - in.targetX) < in.hookDistance) f.reached = true;
    return f;
}

}  // namespace game
