#include "combat/register_combat.h"

#include "combat/aim_system.h"
#include "combat/weapons_fire_logic.h"
#include "combat/weapons_init_logic.h"
#include "combat/weapons_system.h"
#include "core/register_feature.h"

namespace game {

void RegisterCombatFeatures() {
    RegisterFeature<AimSystem, AimRef, AimPreset, AimObject>();
    RegisterFeature<WeaponsSystem, WeaponRef, WeaponPreset, WeaponObject, WeaponsFireLogic, WeaponsInitLogic>();
    // The bullet triad, until the bullets feature has its singleton (then it leads this list).
    RegisterFeature<BulletObject, BulletPreset, BulletRef>();
}

}  // namespace game
