// The end-of-battle rules, from plain counts: CastleLogic feeds them the living units of one
// battle frame and the red army's size when the battle began.
#pragma once

namespace game {

// The battle ends on the first frame one side has no living unit.
bool BattleIsOver(int blueAlive, int redAlive);

// Won when no red unit is left, a frame that empties both sides included.
bool BattleIsWon(int redAlive);

// Percent of the red army destroyed, a whole number stored as a float: 100 − trunc(left ÷ size
// × 100), the division and the multiplication each in single precision (3 of 8 left gives 63,
// 1 of 3 gives 67). The size is the larger of the red army at the start and the red units left,
// so a battle that ends before its starting size was taken never divides by 0 or by a stale
// size; with no red unit at all the army counts as destroyed (100). Always within 0 to 100.
float BattleProgress(int redAlive, int redAtStart);

}  // namespace game
