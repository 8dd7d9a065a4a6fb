/*
 * Lists the component, asset and logic types of the aim, weapons and bullets features and attaches
 * their content checks. Each call names the feature's system type first, then its remaining types,
 * and passes the validators that engine::CheckEvery ties to one type. The checks come from other
 * files; here they are only paired with the types they examine.
 */
#include "combat/register_combat.h"

#include "army/units_system.h"
#include "combat/aim_arrows_fire_logic.h"
#include "combat/aim_calculate_targets_logic.h"
#include "combat/aim_camera_check.h"
#include "combat/aim_camera_logic.h"
#include "combat/aim_create_logic.h"
#include "combat/aim_logic.h"
#include "combat/aim_preset_check.h"
#include "combat/aim_system.h"
#include "combat/bullets_collision_logic.h"
#include "combat/bullets_create_logic.h"
#include "combat/bullets_fly_logic.h"
#include "combat/bullets_system.h"
#include "combat/bullets_vibration.h"
#include "combat/weapons_fire_logic.h"
#include "combat/weapons_init_logic.h"
#include "combat/weapons_preset_check.h"
#include "combat/weapons_system.h"
#include "core/register_feature.h"

namespace game {

// The records whose headers only declare the types they refer to (units, weapons, projectiles).
KF_COMPONENT_TYPE(WeaponObject)
KF_COMPONENT_TYPE(BulletObject)

void RegisterCombatFeatures() {
    // Two separate rules run against AimPreset, while ValidateRedAim is tied to AimCreateLogic, a
    // component rather than a preset.
    RegisterFeature<AimSystem, AimRef, AimPreset, AimObject, AimLogic, AimCreateLogic, AimCalculateTargetsLogic,
                    AimArrowsFireLogic, AimCameraLogic>(
        {engine::CheckEvery<AimPreset>(ValidateAimPreset), engine::CheckEvery<AimPreset>(ValidateCameraHook),
         engine::CheckEvery<AimCreateLogic>(ValidateRedAim)});
    RegisterFeature<WeaponsSystem, WeaponRef, WeaponPreset, WeaponObject, WeaponsFireLogic, WeaponsInitLogic>(
        {engine::CheckEvery<WeaponPreset>(ValidateWeaponPreset)});
    // BulletVibration belongs to this feature's list too, and ValidateBulletPreset comes from the
    // same header as the weapon check.
    RegisterFeature<BulletsSystem, BulletObject, BulletPreset, BulletRef, BulletsCreateLogic, BulletsFlyLogic,
                    BulletsCollisionLogic, BulletVibration>({engine::CheckEvery<BulletPreset>(ValidateBulletPreset)});
}

}  // namespace game
