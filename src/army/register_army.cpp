/*
 * Registers the army in two groups, units first and then the merge board, each led by its system
 * type.
 */
#include "army/register_army.h"

#include "army/merge_animation_logic.h"
#include "army/merge_logic.h"
#include "army/merge_select_logic.h"
#include "army/merge_system.h"
#include "army/ragdoll.h"
#include "army/units_aiming_logic.h"
#include "army/units_animation_logic.h"
#include "army/units_fire_logic.h"
#include "army/units_logic.h"
#include "army/units_system.h"
#include "core/register_feature.h"

namespace game {

void RegisterArmyFeatures() {
    // A new type for either feature is added to that feature's list, after the system, which stays
    // the first argument.
    RegisterFeature<UnitsSystem, Ragdoll, DieMaterial, UnitRef, UnitPreset, UnitObject, UnitGroup, UnitsLogic,
                    UnitsAnimationLogic, UnitsAimingLogic, UnitsFireLogic>();
    RegisterFeature<MergeSystem, MergeRef, MergePreset, MergeObject, MergeSelectLogic, MergeAnimationLogic, MergeLogic>();
}

}  // namespace game
