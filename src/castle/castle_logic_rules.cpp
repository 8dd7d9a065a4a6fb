#include "castle/castle_logic_rules.h"

#include <algorithm>

namespace game {

bool BattleIsOver(int blueAlive, int redAlive) { return blueAlive <= 0 || redAlive <= 0; }

bool BattleIsWon(int redAlive) { return redAlive <= 0; }

float BattleProgress(int redAlive, int redAtStart) {
    const int left = std::max(redAlive, 0);
    const int size = std::max(redAtStart, left);
    if (size <= 0) return 100;
    // Each step rounded to single precision on its own, so 1 of 3 reads 67 and not 66.
    const float share = static_cast<float>(left) / static_cast<float>(size);
    const float percent = share * 100.0f;
    const int destroyed = 100 - static_cast<int>(percent);
    return static_cast<float>(std::clamp(destroyed, 0, 100));
}

}  // namespace game
