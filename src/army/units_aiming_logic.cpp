/*
 * Acts on two level states: while the player aims, it turns the blue weapons along the aim vector,
 * and after the blue volley it switches off the bomb carriers. Both go by the state of the current
 * level, so without a level nothing happens.
 */
#include "army/units_aiming_logic.h"

#include "castle/castle_system.h"
#include "combat/aim_system.h"
#include "core/game_system.h"
#include "levels/levels_system.h"

namespace game {

std::optional<engine::Quat> WeaponPivotRotation(engine::Vec3 v) {
    // The comparison is approximate, so a vector very close to zero also counts as having no
    // direction.
    if (engine::Approx(v, engine::Vec3::Zero())) return std::nullopt;
    return engine::Quat::LookRotation(v, engine::Vec3::Up());
}

void PointBlueWeapons(engine::Vec3 v) {
    // One world rotation serves all units, so the weapons end up parallel whichever way each unit
    // faces.
    const std::optional<engine::Quat> rotation = WeaponPivotRotation(v);
    if (!rotation) return;
    for (const auto& ref : UnitsSystem::Data().Units) {
        const UnitObject* unit = ref.get();
        if (!unit || unit->Side != UnitSide::Blue || !unit->Ref) continue;
        if (engine::GameObject* pivot = unit->Ref->WeaponPivot.get()) pivot->transform().SetRotation(*rotation);
    }
}

namespace {
bool In(LevelState s) {
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    return level && level->State == s;
}
}  // namespace

void UnitsAimingLogic::LateUpdate() {
    if (GameSystem::Data().GamePause) return;
    if (In(LevelState::BlueAimProgress))
        if (const AimObject* aim = AimSystem::Data().Aim.get()) PointBlueWeapons(aim->BallisticVector);
    if (In(LevelState::BlueArrowsFlyEnd))
        if (const CastleObject* blue = CastleSystem::Data().BlueCastle.get())
            for (const auto& ref : blue->UnitsWithBomb)
                if (UnitObject* carrier = ref.get()) {
                    // Clearing IsActive stops UnitsAnimationLogic from animating or killing the
                    // carrier. RemovesBody spares blue bomb carriers, so the unit stays listed in
                    // UnitsData.Units although it is hidden.
                    carrier->IsActive = false;
                    carrier->gameObject().SetActive(false);
                }
}

}  // namespace game
