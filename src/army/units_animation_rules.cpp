#include "army/units_animation_rules.h"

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

}  // namespace game
