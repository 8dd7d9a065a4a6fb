/*
 * Picks a volley by trying elevations in steps and, at each, the pull through every target the
 * arrows can reach. BestVolley first marks the targets whose cover the arrows clear, then scores
 * each pull by how many marked targets AimArcDistance finds near its arc. Pulls close to a
 * remembered miss are passed over before any force is worked out.
 */
#include "bots/volley_rules.h"

#include <cmath>

#include "combat/aim_system.h"

namespace game {

namespace {
// How near a volley must be to a miss to be skipped.
constexpr float kMissPoint = 1.0f;
constexpr float kMissAngle = 3.0f;

bool Missed(const std::vector<VolleyMiss>& misses, engine::Vec2 p, float angle) {
    // Both limits must hold, and both are strict: a miss at 30 degrees on the same point rules out
    // 28 and 32, while 26 and 34 are still tried.
    for (const VolleyMiss& m : misses)
        if ((m.point - p).Length() < kMissPoint && std::fabs(m.angle - angle) < kMissAngle) return true;
    return false;
}
}  // namespace

float AimArcDistance(engine::Vec2 start, Pull pull, const AimLaw& law, float startTime, float radius, engine::Vec2 point) {
    // Infinity fails the caller's nearness test, so such a target is not counted. A radius of 0
    // would also make the time step 0 and sample one point over and over.
    if (!(law.coeffDistance > 0) || !(radius > 0)) return INFINITY;
    const float speed = pull.force / law.coeffDistance * law.maxDistance;
    const float a = pull.angle * engine::kDeg2Rad;
    const engine::Vec2 v{speed * std::cos(a), speed * std::sin(a)};
    float best = INFINITY;
    float t = startTime;
    // Sampled as the target search samples the aim's arc, followed to the search's own depth.
    for (int i = 0; i < kMaxCheckPoints; ++i, t += radius * 0.25f) {
        const engine::Vec3 q = ArcPoint({start.x, start.y, 0}, {v.x, v.y, 0}, law.gravity, t);
        const engine::Vec2 p{q.x, q.y};
        best = std::min(best, (p - point).Length());
        if (p.y < point.y - kCheckPointDepth) break;
    }
    return best;
}

std::optional<VolleyChoice> BestVolley(const VolleyView& view, const std::vector<VolleyMiss>& misses) {
    std::optional<VolleyChoice> best;
    float bestTilt = 0;
    const int n = static_cast<int>(view.targets.size());
    for (float angle = kReachLowestAngle; angle <= kReachHighestAngle + 1e-3f; angle += kVolleyAngleStep) {
        // Which units the arrows reach at this elevation, once for every pull tried at it.
        std::vector<bool> clear(view.targets.size());
        bool any = false;
        // The |= does not short-circuit, so every entry of clear is filled; the counting loop
        // below reads them all.
        for (int i = 0; i < n; ++i) any |= (clear[i] = ArcClearFromAny(view.shooters, view.targets[i].point, angle, view.law.gravity,
                                                              view.targets[i].obstacles));
        if (!any) continue;
        for (int i = 0; i < n; ++i) {
            if (!clear[i] || Missed(misses, view.targets[i].point, angle)) continue;
            const auto force = ForceToHit(view.aimStart, view.targets[i].point, angle, view.law);
            if (!force) continue;
            const Pull pull{angle, *force};
            int reached = 0;
            for (int j = 0; j < n; ++j)
                if (clear[j] && AimArcDistance(view.aimStart, pull, view.law, view.startTime, view.radius,
                                               view.targets[j].point) < view.radius * kVolleyRadiusShare)
                    ++reached;
            const float tilt = std::fabs(angle - 45.0f);
            // With equal counts, 44 degrees (tilt 1) replaces 60 (tilt 15), but 46 does not
            // replace 44, since an equal tilt keeps the earlier find.
            if (!best || reached > best->reached || (reached == best->reached && tilt < bestTilt)) {
                best = VolleyChoice{pull, i, reached};
                bestTilt = tilt;
            }
        }
    }
    return best;
}

}  // namespace game
