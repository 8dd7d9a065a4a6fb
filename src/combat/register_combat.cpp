#include "combat/register_combat.h"

#include "combat/aim_system.h"
#include "combat/weapons_fire_logic.h"
#include "combat/weapons_init_logic.h"
#include "combat/weapons_system.h"

namespace game {

void RegisterCombatTypes() {
    engine::RegisterType<BulletRef>();
    engine::RegisterType<BulletPreset>();
    engine::RegisterType<BulletObject>();
    engine::RegisterType<WeaponRef>();
    engine::RegisterType<WeaponPreset>();
    engine::RegisterType<WeaponObject>();
    engine::RegisterType<WeaponsSettings>();
    engine::RegisterType<WeaponsData>();
    engine::RegisterType<WeaponsSystem>();
    engine::RegisterType<WeaponsFireLogic>();
    engine::RegisterType<WeaponsInitLogic>();
    engine::RegisterType<AimRef>();
    engine::RegisterType<AimPreset>();
    engine::RegisterType<AimObject>();
    engine::RegisterType<AimSettings>();
    engine::RegisterType<AimData>();
    engine::RegisterType<AimSystem>();
}

}  // namespace game
