// The merge board's decision rule: which operation a release performs, from plain facts about
// what stands under the pointer.
#pragma once

#include "army/merge_system.h"

namespace game {

// What the pending operation is decided from, as plain facts about the hovered tile.
struct MergeCase {
    bool hoveredTile = false;  // a tile is hovered and it stands in a room
    bool overGroup = false;    // a group stands in the hovered room
    bool sameGroup = false;    // it is the dragged group itself
    int selectID = 0;          // the dragged group's kind
    int overID = 0;            // the hovered group's kind
    int overMergeID = 0;       // the kind two hovered groups merge into (0: none)
};

// The operation a release would perform now: None without a hovered tile or over the dragged
// group itself, Move into an empty room, Merge of two equal kinds that merge further, Change
// otherwise.
MergeStatus DecideMergeStatus(const MergeCase& c);

}  // namespace game
