/*
 * Computes the stock after a retry; now.bombs is not read, so 3 at start plus 1 given makes 4.
 */
#include "screens/retry_rules.h"

#include <algorithm>

namespace game {

RetryStock StockAfterRetry(const RetryStock& now, int bombsAtStart, int bombsGiven) {
    RetryStock out;
    out.money = std::max(0.0f, now.money - now.moneyBattle);
    out.moneyBattle = 0;
    out.bombs = std::max(0, bombsAtStart) + std::max(0, bombsGiven);
    return out;
}

}  // namespace game
