/*
 * Re-aims the blue weapons from the current aim's BallisticVector on each unpaused BlueFire frame;
 * with no level or no aim it leaves them untouched.
 */
#include "army/units_fire_logic.h"

#include "army/units_aiming_logic.h"
#include "combat/aim_system.h"
#include "core/game_system.h"
#include "levels/levels_system.h"

namespace game {

void UnitsFireLogic::LateUpdate() {
    if (GameSystem::Data().GamePause) return;
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    if (!level || level->State != LevelState::BlueFire) return;
    if (const AimObject* aim = AimSystem::Data().Aim.get()) PointBlueWeapons(aim->BallisticVector);
}

}  // namespace game
