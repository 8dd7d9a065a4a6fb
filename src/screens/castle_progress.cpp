/*
 * Turns the castle list into percentages with one pass over its runs, and looks up the ones worth
 * showing.
 */
#include "screens/castle_progress.h"

namespace game {

std::vector<int> CastleProgressTable(const std::vector<const void*>& castles) {
    std::vector<int> table{0};
    if (castles.empty()) return table;
    size_t start = 0;
    const void* current = castles[0];
    for (size_t i = 1; i < castles.size(); ++i) {
        if (castles[i] == current) continue;
        // A run is written when the next begins: length 3 adds 33, 66, 100, and length 1 adds only
        // 100.
        const int n = static_cast<int>(i - start);
        for (int k = 1; k < n; ++k) {
            const float q = static_cast<float>(k) / static_cast<float>(n);
            table.push_back(static_cast<int>(q * 100.0f));
        }
        table.push_back(100);
        current = castles[i];
        start = i;
    }
    // The last run has no castle after it, so it adds nothing.
    return table;
}

std::optional<int> MergeProgressAt(const std::vector<int>& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) return std::nullopt;
    const int v = table[static_cast<size_t>(index)];
    if (v == 0 || v == 100) return std::nullopt;
    return v;
}

}  // namespace game
