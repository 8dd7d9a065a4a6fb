#include "screens/victory_defeat_rules.h"

#include "screens/screen_text.h"

namespace game {

std::optional<int> ResultProgressAt(const std::vector<int>& table, int finishedBattles) {
    if (finishedBattles < 0 || finishedBattles >= static_cast<int>(table.size())) return std::nullopt;
    return table[static_cast<size_t>(finishedBattles)];
}

std::string MoneyEarnedText(float moneyBattle) {
    // -0 (a sum that cancelled out) reads as nothing earned, not "+-0".
    return "+" + FloatText(moneyBattle == 0 ? 0.0f : moneyBattle);
}

}  // namespace game
