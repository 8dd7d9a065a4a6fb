/*
 * Builds the type records of the aim, weapon and bullet types at file scope and hands those types
 * to the engine as three features. Each feature call names its system first, then its components
 * and presets, and passes the content checks that go with them. Every type named in those calls
 * also has a KF_TYPE line here, so a new component needs an entry in both places. The Settings and
 * Data types have a record line only and are not named in the calls.
 */
#include "combat/register_combat.h"

#include "army/units_system.h"
#include "combat/aim_arrows_fire_logic.h"
#include "combat/aim_calculate_targets_logic.h"
#include "combat/aim_camera_check.h"
#include "combat/aim_camera_logic.h"
#include "combat/aim_create_logic.h"
#include "combat/aim_dots_hud_logic.h"
#include "combat/aim_logic.h"
#include "combat/aim_preset_check.h"
#include "combat/aim_system.h"
#include "combat/bullets_collision_logic.h"
#include "combat/bullets_create_logic.h"
#include "combat/bullets_fly_logic.h"
#include "combat/bullets_hit_fx.h"
#include "combat/bullets_trail.h"
#include "combat/bullets_system.h"
#include "combat/bullets_vibration.h"
#include "combat/weapons_fire_logic.h"
#include "combat/weapons_init_logic.h"
#include "combat/weapons_preset_check.h"
#include "combat/weapons_system.h"
#include "core/register_feature.h"
#include "engine/core/type_record.h"

// The type record of every type this folder registers, built here once.
KF_TYPE(game::AimSystem)
KF_TYPE(game::AimSettings)
KF_RECORD_TYPE(game::AimData)
KF_TYPE(game::AimRef)
KF_TYPE(game::AimPreset)
KF_TYPE(game::AimObject)
KF_TYPE(game::AimLogic)
KF_TYPE(game::AimCreateLogic)
KF_TYPE(game::AimCalculateTargetsLogic)
KF_TYPE(game::AimArrowsFireLogic)
KF_TYPE(game::AimCameraLogic)
KF_TYPE(game::AimDotsHudLogic)
KF_TYPE(game::WeaponsSystem)
KF_TYPE(game::WeaponsSettings)
KF_RECORD_TYPE(game::WeaponsData)
KF_TYPE(game::WeaponRef)
KF_TYPE(game::WeaponPreset)
KF_TYPE(game::WeaponObject)
KF_TYPE(game::WeaponsFireLogic)
KF_TYPE(game::WeaponsInitLogic)
KF_TYPE(game::BulletsSystem)
KF_TYPE(game::BulletsSettings)
KF_RECORD_TYPE(game::BulletsData)
KF_TYPE(game::BulletObject)
KF_TYPE(game::BulletPreset)
KF_TYPE(game::BulletRef)
KF_TYPE(game::BulletsCreateLogic)
KF_TYPE(game::BulletsFlyLogic)
KF_TYPE(game::BulletsCollisionLogic)
KF_TYPE(game::BulletVibration)
KF_TYPE(game::BulletsHitFxLogic)
KF_TYPE(game::BulletTrail)

namespace game {

void RegisterCombatFeatures() {
    // AimPreset gets two separate checks, one for the preset and one for the camera hook, while
    // the third is bound to AimCreateLogic, a component rather than a preset.
    RegisterFeature<AimSystem, AimRef, AimPreset, AimObject, AimLogic, AimCreateLogic, AimCalculateTargetsLogic,
                    AimArrowsFireLogic, AimCameraLogic, AimDotsHudLogic>(
        {engine::CheckEvery<AimPreset>(ValidateAimPreset), engine::CheckEvery<AimPreset>(ValidateCameraHook),
         engine::CheckEvery<AimCreateLogic>(ValidateRedAim)});
    // WeaponPreset is the one type checked in this feature; the weapon components are registered
    // without a check of their own.
    RegisterFeature<WeaponsSystem, WeaponRef, WeaponPreset, WeaponObject, WeaponsFireLogic, WeaponsInitLogic>(
        {engine::CheckEvery<WeaponPreset>(ValidateWeaponPreset)});
    // BulletVibration has to be listed although no preset names it, since the flight code adds it
    // to a projectile at run time when it stops.
    RegisterFeature<BulletsSystem, BulletObject, BulletPreset, BulletRef, BulletsCreateLogic, BulletsFlyLogic,
                    BulletsCollisionLogic, BulletVibration, BulletsHitFxLogic, BulletTrail>({engine::CheckEvery<BulletPreset>(ValidateBulletPreset)});
}

}  // namespace game
