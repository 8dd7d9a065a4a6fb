#include "combat/register_combat.h"

#include "army/units_system.h"
#include "combat/aim_calculate_targets_logic.h"
#include "combat/aim_create_logic.h"
#include "combat/aim_logic.h"
#include "combat/aim_preset_check.h"
#include "combat/aim_system.h"
#include "combat/bullets_system.h"
#include "combat/weapons_fire_logic.h"
#include "combat/weapons_init_logic.h"
#include "combat/weapons_system.h"
#include "core/register_feature.h"

namespace game {

// The records whose headers only declare the types they refer to (units, weapons, projectiles).
KF_COMPONENT_TYPE(WeaponObject)
KF_COMPONENT_TYPE(BulletObject)

void RegisterCombatFeatures() {
    RegisterFeature<AimSystem, AimRef, AimPreset, AimObject, AimLogic, AimCreateLogic, AimCalculateTargetsLogic>(
        {engine::CheckEvery<AimPreset>(ValidateAimPreset)});
    RegisterFeature<WeaponsSystem, WeaponRef, WeaponPreset, WeaponObject, WeaponsFireLogic, WeaponsInitLogic>();
    // The bullet triad, until the bullets feature has its singleton (then it leads this list).
    RegisterFeature<BulletObject, BulletPreset, BulletRef>();
}

}  // namespace game
