#include "combat/target_search.h"

#include <algorithm>
#include <cmath>

#include "combat/aim_math.h"

namespace game {

void SampleArc(engine::Vec3 start, engine::Vec3 v, float gravity, float startTime, float step, float heightBlue,
               float heightRed, CheckPoints& out) {
    out.points.clear();
    out.increasingX = !(v.x < 0);
    float t = startTime;
    for (int i = 0; i < kMaxCheckPoints; ++i) {
        const engine::Vec3 p = ArcPoint(start, v, gravity, t);
        out.points.push_back({p.x, p.y});
        if (p.y < heightBlue - kCheckPointDepth && p.y < heightRed - kCheckPointDepth) break;
        t += step;
    }
}

float FireLineDistance(const CheckPoints& arc, engine::Vec2 point, float radius) {
    const auto& pts = arc.points;
    // A check point whose x lies a radius or more away cannot be nearer than the radius; the
    // window is widened a little so that rounding in the squared distance can never drop a
    // point the full comparison would keep.
    const float reach = radius + std::fabs(radius) * 1e-4f + 1e-6f;
    const float lo = point.x - reach, hi = point.x + reach;
    auto first = pts.begin(), last = pts.end();
    if (arc.increasingX) {
        first = std::partition_point(pts.begin(), pts.end(), [&](const engine::Vec2& p) { return p.x < lo; });
        last = std::partition_point(first, pts.end(), [&](const engine::Vec2& p) { return p.x <= hi; });
    } else {
        first = std::partition_point(pts.begin(), pts.end(), [&](const engine::Vec2& p) { return p.x > hi; });
        last = std::partition_point(first, pts.end(), [&](const engine::Vec2& p) { return p.x >= lo; });
    }
    float best = radius;
    for (auto it = first; it != last; ++it) {
        const float d = (*it - point).Length();
        if (d < radius && d < best) best = d;
    }
    return best;
}

int MarkedCount(int n, UnitSide targetSide, float r1, float r2) {
    if (n <= 0) return 0;
    const float fn = static_cast<float>(n);
    int k = n - engine::TruncToInt(r1 * fn / 100.0f);
    if (targetSide == UnitSide::Blue) {
        k = k - engine::TruncToInt(static_cast<float>(k) * 0.2f);
    } else if (targetSide == UnitSide::Red) {
        k = k - engine::TruncToInt(r2 * static_cast<float>(k) / 100.0f);
    }
    // A miss share outside 0-100 percent (which content validation reports) must neither mark
    // more candidates than there are nor leave a volley with none.
    return std::clamp(k, 1, n);
}

void AssignTargets(std::span<const float> attackerDamage, std::span<const float> targetHealth,
                   std::span<float> booked, std::span<int> targetOf, engine::RandomStream& random) {
    const int targets = static_cast<int>(targetHealth.size());
    for (size_t a = 0; a < attackerDamage.size(); ++a) {
        const int i = static_cast<int>(a);
        targetOf[a] = -1;
        if (i < targets) {
            targetOf[a] = i;
            booked[i] = attackerDamage[a];
            continue;
        }
        if (random.Range(0, 2) != 0 || targets == 0) continue;
        const int j = targets == 1 ? 0 : random.Range(0, targets - 1);
        if (targetHealth[j] > booked[j]) {
            targetOf[a] = j;
            booked[j] += attackerDamage[a];
        }
    }
}

}  // namespace game
