#include "army/units_animation_rules.h"

#include <algorithm>

namespace game {

namespace {
// How far below the hit body part the push centre lies, in unit heights.
constexpr float kPushBelow = 1.5f;
}  // namespace

bool UnitDies(float health, float height) { return health <= 0 || height < 0; }

bool RemovesBody(UnitSide side, LevelState state, bool bombCarrier) {
    if (side == UnitSide::Blue) return state == LevelState::RedAimProgress && !bombCarrier;
    if (side == UnitSide::Red) return state == LevelState::BlueAimProgress;
    return false;
}

engine::Vec3 DeathPushPoint(engine::Vec3 hitPoint, engine::Vec3 forward, engine::Vec3 up) {
    return hitPoint + forward - up * kPushBelow;
}

namespace {
// Share of a pop spent swelling; the rest settles back.
constexpr float kPopSwell = 0.6f;
}  // namespace

float FlashTint(float elapsed, float seconds, float peak) {
    if (!(seconds > 0) || !(elapsed < seconds)) return 1;
    const float u = std::max(0.0f, elapsed) / seconds;
    return peak + (1 - peak) * u;
}

float PopScale(float elapsed, float seconds, float overshoot) {
    if (!(seconds > 0) || !(elapsed < seconds)) return 1;
    const float u = std::max(0.0f, elapsed) / seconds;
    const float top = 1 + overshoot;
    if (u < kPopSwell) {
        const float k = u / kPopSwell;
        const float ease = 1 - (1 - k) * (1 - k);  // fast start, soft arrival at the top
        return kPopStartScale + (top - kPopStartScale) * ease;
    }
    const float k = (u - kPopSwell) / (1 - kPopSwell);
    return top + (1 - top) * k;
}

}  // namespace game
