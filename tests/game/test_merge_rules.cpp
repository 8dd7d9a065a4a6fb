// The merge board's decision: which operation a release performs for what stands under the
// pointer, over the kinds of the default content's chains and their ends.
#include <gtest/gtest.h>

#include "army/merge_rules.h"

using game::DecideMergeStatus;
using game::MergeCase;
using game::MergeStatus;

namespace {
// A drag of a group of kind `select` over a tile whose room holds a group of kind `over` (0:
// none) that merges into `overMerge`.
MergeCase Over(int select, int over, int overMerge, bool same = false) {
    MergeCase c;
    c.hoveredTile = true;
    c.overGroup = over != 0;
    c.sameGroup = same;
    c.selectID = select;
    c.overID = over;
    c.overMergeID = overMerge;
    return c;
}
}  // namespace

TEST(MergeRules, TheOperationFollowsTheKindsAndTheEndsOfTheChains) {
    struct Row {
        const char* what;
        MergeCase c;
        MergeStatus want;
    };
    MergeCase nothing;  // no tile under the pointer (or one without a room)
    nothing.selectID = 1;
    const Row rows[] = {
        {"outside every tile", nothing, MergeStatus::None},
        {"an empty room", Over(1, 0, 0), MergeStatus::Move},
        {"the dragged group's own room", Over(1, 1, 2, true), MergeStatus::None},
        {"two archers merge", Over(1, 1, 2), MergeStatus::Merge},
        {"inside the archer chain", Over(5, 5, 6), MergeStatus::Merge},
        {"two ballistas merge", Over(41, 41, 42), MergeStatus::Merge},
        {"the last archer kind swaps", Over(9, 9, 0), MergeStatus::Change},
        {"the last ballista kind swaps", Over(44, 44, 0), MergeStatus::Change},
        {"an archer onto a ballista swaps", Over(1, 41, 42), MergeStatus::Change},
        {"the next kind of the chain is another kind", Over(1, 2, 3), MergeStatus::Change},
        {"the end of one chain onto another", Over(9, 44, 0), MergeStatus::Change},
    };
    for (const Row& r : rows) EXPECT_EQ(DecideMergeStatus(r.c), r.want) << r.what;
}
