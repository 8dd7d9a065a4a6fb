/*
 * Counts the living units on each battle frame and closes the battle when a side runs out.
 * LateUpdate reads the unit registry, writes the counts to the castles and hands them to
 * EndBattle, which fills in the result and then raises the save and the outcome event. The
 * BattleComplete state it sets keeps later frames from ending the same battle again.
 */
#include "castle/castle_logic.h"

#include <algorithm>

#include "castle/castle_logic_rules.h"
#include "core/store_system.h"
#include "levels/levels_system.h"

namespace game {

void CastleLogic::Start() {
    CastleObject* blue = CastleSystem::Data().BlueCastle.get();
    if (!blue) return;
    auto& units = UnitsSystem::Data().Units;
    for (const auto& ref : blue->UnitsWithBomb) {
        UnitObject* u = ref.get();
        if (!u) continue;
        units.erase(std::remove_if(units.begin(), units.end(), [u](const auto& r) { return r.get() == u; }),
                    units.end());
        u->IsActive = false;
        u->gameObject().SetActive(false);
    }
}

void CastleLogic::LateUpdate() {
    LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    if (!level) return;
    const LevelState state = level->State;
    if (state == LevelState::None || state == LevelState::BlueMerge) return;

    int blueAlive = 0, redAlive = 0;
    for (const auto& ref : UnitsSystem::Data().Units) {
        const UnitObject* u = ref.get();
        if (!u || !u->IsActive) continue;
        // Any side other than Blue counts as red, None included.
        if (u->Side == UnitSide::Blue) ++blueAlive;
        else ++redAlive;
    }
    CastleData& castles = CastleSystem::Data();
    if (CastleObject* blue = castles.BlueCastle.get()) blue->AmountUnits = blueAlive;
    if (CastleObject* red = castles.RedCastle.get()) red->AmountUnits = redAlive;

    if (!BattleIsOver(blueAlive, redAlive) || state == LevelState::BattleComplete) return;
    EndBattle(blueAlive, redAlive);
}

void CastleLogic::EndBattle(int blueAlive, int redAlive) {
    LevelsData& levels = LevelsSystem::Data();
    const CastleObject* red = CastleSystem::Data().RedCastle.get();
    levels.IsWin = BattleIsWon(redAlive);
    // A missing red castle gives a starting size of 0; BattleProgress then uses the units left, so
    // 3 left of 3 reads 0 percent.
    levels.Progress = BattleProgress(redAlive, red ? red->AmountUnitsMax : 0);
    levels.BlueCastleIndex += 1;
    // The result and the state are in place before the events below, so their handlers already see
    // a finished battle.
    if (LevelObject* level = levels.CurrentLevel.get()) level->State = LevelState::BattleComplete;
    engine::Log::Debug("CastleLogic battle complete: blue " + std::to_string(blueAlive) + ", red " +
                       std::to_string(redAlive) + (levels.IsWin ? ", won" : ", lost"));
    StoreSystem::Events().StoreDataSave.Raise();
    if (levels.IsWin) LevelsSystem::Events().LevelComplete.Raise();
    else LevelsSystem::Events().LevelFail.Raise();
}

}  // namespace game
