/*
 * Decides what a release does from the MergeCase alone; the first matching check wins.
 */
#include "army/merge_rules.h"

namespace game {

MergeStatus DecideMergeStatus(const MergeCase& c) {
    if (!c.hoveredTile) return MergeStatus::None;
    if (!c.overGroup) return MergeStatus::Move;
    // Tested before the kinds, since a group matches its own kind and could merge with itself.
    if (c.sameGroup) return MergeStatus::None;
    if (c.overID == c.selectID && c.overMergeID != 0) return MergeStatus::Merge;
    return MergeStatus::Change;
}

}  // namespace game
