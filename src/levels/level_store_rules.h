// The rules a read level record must meet before the game uses it: numbers in range, and lists
// that name only kinds the castle settings hold, each tower slot once.
#pragma once

#include <set>
#include <vector>

#include "core/store_fixes.h"
#include "levels/level_store.h"

namespace game {

// The kinds the content defines now. An empty set means the kind is not authored at all (a
// test scene without castle settings): entries of that kind are then taken as they are.
struct StoredKinds {
    std::set<int> towers;
    std::set<int> rooms;
    std::set<int> blueUnits;  // the kinds a blue room holds
    std::set<int> units;      // every unit kind, blue and red (UsedUnits)
};

// Far beyond any real play, and far enough below the int limit that the counters can keep
// growing by one without overflowing.
constexpr int kMaxStoredCount = 1'000'000'000;

// Brings `rec` within the rules and returns every change made:
// - LevelNumber at least 1; the other numbers at least 0; all at most kMaxStoredCount;
// - UsedUnits: entries that are no unit kind, and repeats, are dropped;
// - Towers: an entry with a position that is not finite, or no tower kind, is dropped (lost
//   progress); a room kind that does not exist empties the tower (room and group); a group
//   kind that is no blue kind, or a group without a room, empties the room; a second entry at
//   a slot already held is dropped.
std::vector<StoredFix> FixLevelStore(LevelStore& rec, const StoredKinds& kinds);

}  // namespace game
