// Progress toward the next blue castle. LevelsSettings.BlueCastles lists one castle layout per
// finished battle; equal consecutive entries form a run, and a new run means a new castle.
#pragma once

#include <optional>
#include <vector>

namespace game {

// One percentage per finished-battle count: 0 first, then for every run that ends (each run
// but the last) the steps k/n*100 (single precision, truncated) for k = 1 .. n-1, then 100.
// Entries compare by identity. [A, A, A, B, B, C] gives 0, 33, 66, 100, 50, 100.
std::vector<int> CastleProgressTable(const std::vector<const void*>& castles);

// What the merge screen's bar shows at `index`: the table's entry when it lies strictly
// between 0 and 100, nothing otherwise (outside the table, at a castle change, at the start).
std::optional<int> MergeProgressAt(const std::vector<int>& table, int index);

}  // namespace game
