#include "services/camera_shake_rules.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Two sines whose frequencies have an irrational ratio never line up into a visible pattern;
// the phase offsets keep x and y apart. Each sum lies in [-1, 1] after the 0.5 weights.
constexpr double kSecondRatio = 1.6180339887;
constexpr double kPhaseY = 1.7;
constexpr double kTwoPi = 6.283185307179586;

double Wobble(double t, double phase) {
    return 0.5 * std::sin(kTwoPi * t + phase) + 0.5 * std::sin(kTwoPi * kSecondRatio * t + 2.3 * phase);
}
}  // namespace

float AddTrauma(float trauma, float strength) {
    if (!(strength > 0)) return trauma;
    return std::min(1.0f, std::max(0.0f, trauma) + strength);
}

float DecayTrauma(float trauma, float dt, float decay) {
    if (!(decay > 0)) return 0;
    if (!(dt > 0)) return std::clamp(trauma, 0.0f, 1.0f);
    return std::max(0.0f, trauma - dt * decay);
}

engine::Vec2 ShakeOffset(float trauma, float maxOffset, float frequency, double time) {
    const float t = std::clamp(trauma, 0.0f, 1.0f);
    if (!(t > 0) || !(maxOffset > 0) || !(frequency > 0)) return {0, 0};
    const double size = static_cast<double>(maxOffset) * t * t;
    const double phase = static_cast<double>(frequency) * time;
    // The 1/sqrt(2) keeps the diagonal (both axes at their peak) within the size.
    const double k = size / std::sqrt(2.0);
    return {static_cast<float>(k * Wobble(phase, 0)), static_cast<float>(k * Wobble(phase, kPhaseY))};
}

}  // namespace game
