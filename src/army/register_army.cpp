/*
 * Builds the type records of the unit and merge board types and registers them as two features,
 * each led by its system type. The record lines stand at file scope, while the RegisterFeature
 * calls run only when RegisterArmyFeatures is called.
 */
#include "army/register_army.h"

#include "army/merge_animation_logic.h"
#include "army/merge_logic.h"
#include "army/merge_select_logic.h"
#include "army/merge_system.h"
#include "army/ragdoll.h"
#include "army/units_aiming_logic.h"
#include "army/units_animation_appear.h"
#include "army/units_animation_flash.h"
#include "army/units_animation_logic.h"
#include "army/units_fire_logic.h"
#include "army/units_logic.h"
#include "army/units_system.h"
#include "core/register_feature.h"
#include "engine/core/type_record.h"

// The type record of every type this folder registers, built here once.
KF_TYPE(game::UnitsSystem)
KF_TYPE(game::UnitsSettings)
KF_RECORD_TYPE(game::UnitsData)
KF_TYPE(game::Ragdoll)
KF_RECORD_TYPE(game::DieMaterial)
KF_TYPE(game::UnitRef)
KF_TYPE(game::UnitPreset)
KF_TYPE(game::UnitObject)
KF_TYPE(game::UnitGroup)
KF_TYPE(game::UnitsLogic)
KF_TYPE(game::UnitsAnimationLogic)
KF_TYPE(game::UnitsHitFlashLogic)
KF_TYPE(game::UnitsAppearLogic)
KF_TYPE(game::UnitsAimingLogic)
KF_TYPE(game::UnitsFireLogic)
KF_TYPE(game::MergeSystem)
KF_TYPE(game::MergeSettings)
KF_RECORD_TYPE(game::MergeData)
KF_TYPE(game::MergeRef)
KF_TYPE(game::MergePreset)
KF_TYPE(game::MergeObject)
KF_TYPE(game::MergeSelectLogic)
KF_TYPE(game::MergeAnimationLogic)
KF_TYPE(game::MergeLogic)

namespace game {

// The settings and data types (UnitsSettings, UnitsData, MergeSettings, MergeData) have a record
// above but are not named in these lists. The other types appear in both places, so a new
// component here follows suit with a record line and a list entry.
void RegisterArmyFeatures() {
    RegisterFeature<UnitsSystem, Ragdoll, DieMaterial, UnitRef, UnitPreset, UnitObject, UnitGroup, UnitsLogic,
                    UnitsAnimationLogic, UnitsHitFlashLogic, UnitsAppearLogic, UnitsAimingLogic, UnitsFireLogic>();
    RegisterFeature<MergeSystem, MergeRef, MergePreset, MergeObject, MergeSelectLogic, MergeAnimationLogic, MergeLogic>();
}

}  // namespace game
