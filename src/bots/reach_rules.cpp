#include "bots/reach_rules.h"

#include <cmath>

namespace game {

bool ArcBlocked(engine::Vec2 fire, engine::Vec2 target, float angle, float gravity, const std::vector<Box2>& obstacles) {
    const float dx = target.x - fire.x, dy = target.y - fire.y;
    const float a = angle * engine::kDeg2Rad;
    const float c = std::cos(a), t = std::tan(a);
    if (!(gravity > 0) || !(c > 1e-4f) || std::fabs(dx) < 1e-4f) return true;
    const float dist = std::fabs(dx);
    // The arc toward the target over the distance s along x: y(s) = fire.y + s tan(a) - k s^2,
    // k fixed by passing through the target (k > 0: it rises to a top and comes down).
    const float rise = dist * t - dy;
    if (!(rise > 0)) return true;
    const float k = rise / (dist * dist);
    const float top = t / (2 * k);
    const auto y = [&](float s) { return fire.y + s * t - k * s * s; };
    const float dir = dx > 0 ? 1.0f : -1.0f;
    for (const Box2& b : obstacles) {
        // The box's x extent as distances along the shot, within the flight to the target.
        float s0 = (b.min.x - fire.x) * dir, s1 = (b.max.x - fire.x) * dir;
        if (s0 > s1) std::swap(s0, s1);
        s0 = std::max(s0, 0.0f);
        s1 = std::min(s1, dist);
        if (s0 > s1) continue;
        // Over [s0, s1] the arc takes every height between its lowest (at an end) and its
        // highest (the top, when it lies inside, else an end).
        const float y0 = y(s0), y1 = y(s1);
        const float high = top > s0 && top < s1 ? y(top) : std::max(y0, y1);
        const float low = std::min(y0, y1);
        if (high >= b.min.y && low <= b.max.y) return true;
    }
    return false;
}

bool ArcClearFromAny(const std::vector<engine::Vec2>& shooters, engine::Vec2 target, float angle, float gravity,
                     const std::vector<Box2>& obstacles) {
    for (const engine::Vec2& f : shooters)
        if (!ArcBlocked(f, target, angle, gravity, obstacles)) return true;
    return false;
}

std::vector<float> ReachAngles(engine::Vec2 aimStart, const std::vector<engine::Vec2>& shooters, engine::Vec2 target,
                               const std::vector<Box2>& obstacles, const AimLaw& law) {
    std::vector<float> out;
    for (float a = kReachLowestAngle; a <= kReachHighestAngle + 1e-3f; a += kReachAngleStep) {
        if (ForceToHit(aimStart, target, a, law) && ArcClearFromAny(shooters, target, a, law.gravity, obstacles))
            out.push_back(a);
    }
    return out;
}

}  // namespace game
