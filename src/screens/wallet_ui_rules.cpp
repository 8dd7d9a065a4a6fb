/*
 * Stateless arithmetic for choosing a label to join, counting shown money and placing a flying
 * coin. CountSpeed feeds CountStep: a speed of 0 makes the step land at once.
 */
#include "screens/wallet_ui_rules.h"

#include <algorithm>
#include <cmath>

namespace game {

int JoiningLabel(const std::vector<FlyLabelSpot>& labels, engine::Vec3 point, double now, float radius,
                 float seconds) {
    if (!(radius > 0) || !(seconds > 0)) return -1;
    int best = -1;
    float bestDistance = radius;
    for (size_t i = 0; i < labels.size(); ++i) {
        const FlyLabelSpot& l = labels[i];
        if (!(now - l.born < static_cast<double>(seconds))) continue;
        const float d = (l.point - point).Length();
        // Strict, so of equally near labels the earliest in the list wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

float CountSpeed(float shown, float target, float seconds) {
    if (!(seconds > 0)) return 0;
    return std::fabs(target - shown) / seconds;
}

float CountStep(float shown, float target, float speed, float dt) {
    if (!(speed > 0)) return target;
    const float step = speed * std::max(0.0f, dt);
    // Tested before moving, so the count cannot overshoot: from 95 to 100 at speed 100, dt 0.1
    // gives step 10 and returns 100.
    if (std::fabs(target - shown) <= step) return target;
    return shown + (target > shown ? step : -step);
}

engine::Vec3 CoinPoint(engine::Vec3 from, engine::Vec3 to, float t, float bow) {
    const float u = std::clamp(t, 0.0f, 1.0f);
    const float ease = 1 - (1 - u) * (1 - u);
    const engine::Vec3 d = to - from;
    // Sideways: the line turned a quarter in the screen plane.
    const engine::Vec3 side{-d.y, d.x, 0};
    // Equals bow at u = 0.5 and 0 at both ends, so the bend never shifts the start or landing
    // point.
    const float arc = 4 * u * (1 - u) * bow;
    return from + d * ease + side * arc;
}

}  // namespace game
