/*
 * Moves a released volley on to its flight state and sets when each weapon may fire. LateUpdate
 * changes the level's state before it calls WeaponsFire, which passes units and bomb carriers
 * through ArmIfActive to Arm. One volley uses a single clock value, so the spread between its
 * weapons comes from their intervals and the random part added per weapon.
 */
#include "combat/aim_arrows_fire_logic.h"

#include "army/units_system.h"
#include "castle/castle_system.h"
#include "combat/weapons_system.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "levels/levels_system.h"

namespace game {

namespace {
LevelObject* Level() { return LevelsSystem::Data().CurrentLevel.get(); }

void ArmIfActive(UnitObject* unit, float clock) {
    if (!unit || !unit->IsActive) return;
    if (WeaponObject* weapon = unit->Weapon.get()) AimArrowsFireLogic::Arm(*weapon, clock);
}
}  // namespace

void AimArrowsFireLogic::Awake() { _aim = AimSystem::Data().Aim; }

void AimArrowsFireLogic::Arm(WeaponObject& weapon, float clock) {
    weapon.IsActive = true;
    const WeaponPreset* p = weapon.Preset.get();
    if (!p) {
        weapon.TimeToNextFire = clock;
        return;
    }
    // With a clock of 10, a FireInterval of 0.5 and a RandomInterval of 1, the weapon's moment
    // falls between 10.5 and 11.5.
    const float extra = engine::Random::Gameplay().Range(0.0f, p->RandomInterval);
    weapon.TimeToNextFire = clock + p->FireInterval + extra;
}

void AimArrowsFireLogic::WeaponsFire(UnitSide unitSide) {
    engine::World* w = world();
    if (!w) return;
    const float clock = static_cast<float>(w->time());
    for (const auto& ref : UnitsSystem::Data().Units)
        if (UnitObject* unit = ref.get(); unit && unit->Side == unitSide) ArmIfActive(unit, clock);
    if (const CastleObject* blue = CastleSystem::Data().BlueCastle.get())
        for (const auto& ref : blue->UnitsWithBomb) ArmIfActive(ref.get(), clock);
}

void AimArrowsFireLogic::LateUpdate() {
    // Tried again each frame while empty, so an aim that was not there yet at Awake is still
    // picked up.
    if (!_aim) _aim = AimSystem::Data().Aim;
    LevelObject* level = Level();
    if (!level) return;
    if (level->State == LevelState::BlueFire) {
        if (AimObject* aim = _aim.get()) aim->BallisticVectorLast = aim->BallisticVector;
        level->State = LevelState::BlueArrowsFly;
        WeaponsFire(UnitSide::Blue);
    }
    if (level->State == LevelState::RedFire) {
        level->State = LevelState::RedArrowsFly;
        WeaponsFire(UnitSide::Red);
    }
}

}  // namespace game
