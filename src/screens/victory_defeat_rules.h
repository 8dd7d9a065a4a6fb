// What the victory and defeat screens show, from plain values.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// The castle progress shown after `finishedBattles` battles: the entry of the progress table
// (screens/castle_progress.h) at that count, or nothing past the table's end (no further castle
// to work toward) or for a count below 0.
std::optional<int> ResultProgressAt(const std::vector<int>& table, int finishedBattles);

// The battle's earnings as shown: "+" and the shortest text of the float (150 -> "+150",
// 12.5 -> "+12.5", nothing earned -> "+0").
std::string MoneyEarnedText(float moneyBattle);

}  // namespace game
