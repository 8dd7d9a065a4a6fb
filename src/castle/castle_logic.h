// The battle's bookkeeping: the living units of each side, counted on every battle frame, and
// the end of the battle as soon as one side has none left.
#pragma once

#include "castle/castle_system.h"
#include "core/hook_order.h"

namespace game {

class CastleLogic : public engine::Component {
    KF_COMPONENT(CastleLogic)
    KF_HOOK_ORDER(CastleLogic)

    // Before the first frame: the blue castle's bomb carriers are put away (out of
    // UnitsData.Units, IsActive false, hidden) until the player releases a bomb.
    void Start() override;
    // Late hook, paused or not: outside None and BlueMerge, stores the active units of each side
    // in the castles' AmountUnits; on the first frame one side has none, ends the battle.
    void LateUpdate() override;

    // The end, once per battle: IsWin, Progress, BlueCastleIndex + 1, BattleComplete, a save of
    // every record, then LevelComplete or LevelFail.
    void EndBattle(int blueAlive, int redAlive);
};
BOOST_DESCRIBE_STRUCT(CastleLogic, (), ())

}  // namespace game
