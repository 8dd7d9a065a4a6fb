#include "army/register_army.h"

#include "army/merge_system.h"
#include "army/ragdoll.h"
#include "army/units_logic.h"
#include "army/units_system.h"

namespace game {

void RegisterArmyTypes() {
    engine::RegisterType<Ragdoll>();
    engine::RegisterType<DieMaterial>();
    engine::RegisterType<UnitRef>();
    engine::RegisterType<UnitPreset>();
    engine::RegisterType<UnitObject>();
    engine::RegisterType<UnitGroup>();
    engine::RegisterType<UnitsSettings>();
    engine::RegisterType<UnitsData>();
    engine::RegisterType<UnitsSystem>();
    engine::RegisterType<UnitsLogic>();
    engine::RegisterType<MergeRef>();
    engine::RegisterType<MergePreset>();
    engine::RegisterType<MergeObject>();
    engine::RegisterType<MergeSettings>();
    engine::RegisterType<MergeData>();
    engine::RegisterType<MergeSystem>();
}

}  // namespace game
