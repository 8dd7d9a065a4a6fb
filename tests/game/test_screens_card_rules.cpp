// The battle menu's and the HUD's pure rules: what the unit card says about a group kind and its
// change against the kind it was merged from, ranks in the merge chains, what a retry leaves the
// player, when a battle is under way and the bomb reads armed, and the safe area of tall screens.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "screens/battle_rules.h"
#include "screens/retry_rules.h"
#include "screens/safe_area.h"
#include "screens/screen_text.h"
#include "screens/unit_card.h"

using namespace game;

// The stats read as tier, units, health and damage of one unit. Group totals are units times the
// single value, and a change is now minus before with its sign, or an empty text when nothing
// changed.
TEST(UnitCard, SaysWhatTheGroupIsAndWhatTheMergeChanged) {
    struct Case {
        const char* what;
        GroupKindStats now;
        std::optional<GroupKindStats> before;
        UnitCardText want;
    };
    // The new class row traced: units 1 - 3 = -2, health 170 - 100 = +70, damage 34 - 20 = +14;
    // the old group had 3 * 100 = 300 health and 3 * 20 = 60 damage. With no earlier kind, the
    // changes and the line about the group before are empty.
    const Case cases[] = {
        {"a 2-archer group from two 1-archer groups", {2, 2, 100, 20}, GroupKindStats{1, 1, 100, 20},
         {"TIER 2", "2", "100", "20", "+1", "", "", "GROUP: 200 HEALTH, 40 DAMAGE", "BEFORE: 100 HEALTH, 20 DAMAGE"}},
        {"a 3-archer group: the same units, one more of them", {3, 3, 100, 20}, GroupKindStats{2, 2, 100, 20},
         {"TIER 3", "3", "100", "20", "+1", "", "", "GROUP: 300 HEALTH, 60 DAMAGE", "BEFORE: 200 HEALTH, 40 DAMAGE"}},
        {"a new class: fewer, stronger units", {4, 1, 170, 34}, GroupKindStats{3, 3, 100, 20},
         {"TIER 4", "1", "170", "34", "-2", "+70", "+14", "GROUP: 170 HEALTH, 34 DAMAGE",
          "BEFORE: 300 HEALTH, 60 DAMAGE"}},
        {"a bought kind has nothing before it", {1, 1, 150, 60}, std::nullopt,
         {"TIER 1", "1", "150", "60", "", "", "", "GROUP: 150 HEALTH, 60 DAMAGE", ""}},
        {"fractions in their short form", {2, 2, 12.5f, 0.5f}, GroupKindStats{1, 1, 10, 1},
         {"TIER 2", "2", "12.5", "0.5", "+1", "+2.5", "-0.5", "GROUP: 25 HEALTH, 1 DAMAGE",
          "BEFORE: 10 HEALTH, 1 DAMAGE"}},
    };
    for (const Case& c : cases) {
        const UnitCardText t = MakeUnitCard(c.now, c.before);
        EXPECT_EQ(t.tier, c.want.tier) << c.what;
        EXPECT_EQ(t.units, c.want.units) << c.what;
        EXPECT_EQ(t.health, c.want.health) << c.what;
        EXPECT_EQ(t.damage, c.want.damage) << c.what;
        EXPECT_EQ(t.unitsChange, c.want.unitsChange) << c.what;
        EXPECT_EQ(t.healthChange, c.want.healthChange) << c.what;
        EXPECT_EQ(t.damageChange, c.want.damageChange) << c.what;
        EXPECT_EQ(t.group, c.want.group) << c.what;
        EXPECT_EQ(t.groupBefore, c.want.groupBefore) << c.what;
    }
}

// Both kinds have units of 100 health and 20 damage, so those two texts cannot tell them apart.
// Tier, unit count and the group line must: 200 health against 300.
TEST(UnitCard, TwoKindsWithAlikeUnitsReadApart) {
    const UnitCardText two = MakeUnitCard({2, 2, 100, 20}, GroupKindStats{1, 1, 100, 20});
    const UnitCardText three = MakeUnitCard({3, 3, 100, 20}, GroupKindStats{2, 2, 100, 20});
    EXPECT_NE(two.tier, three.tier);
    EXPECT_NE(two.units, three.units);
    EXPECT_NE(two.group, three.group);
}

TEST(UnitCard, RanksFollowTheMergeChains) {
    // Two chains as the pack has them (archers 1..9, ballistas 41..44) and a looping pair.
    std::vector<GroupKindLink> kinds;
    // A link is a kind and the kind it merges into, with 0 marking the end of a chain.
    for (int id = 1; id <= 9; ++id) kinds.push_back({id, id < 9 ? id + 1 : 0});
    for (int id = 41; id <= 44; ++id) kinds.push_back({id, id < 44 ? id + 1 : 0});
    struct Case {
        int id;
        int tier;
        std::optional<int> from;
    };
    // Tier is the place in the chain, so 44 is fourth after 41 and came from 43. Kind 77 is in no
    // chain and reads as a first tier with no origin. Kind 0 must do the same, although 9 and 44
    // both link to 0: the end mark is not a kind they merge into.
    const Case cases[] = {{1, 1, std::nullopt}, {2, 2, 1},  {3, 3, 2}, {9, 9, 8}, {41, 1, std::nullopt},
                          {44, 4, 43},          {77, 1, std::nullopt}, {0, 1, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(GroupTier(kinds, c.id), c.tier) << "kind " << c.id;
        EXPECT_EQ(MergedFrom(kinds, c.id), c.from) << "kind " << c.id;
    }
    // Each kind here comes from the other, so walking back to a start would go on forever. The
    // test fixes an upper bound of 3 and not an exact tier, which leaves the stopping point open.
    const std::vector<GroupKindLink> loop = {{5, 6}, {6, 5}};
    EXPECT_LE(GroupTier(loop, 5), 3) << "a loop stops counting";
}

// The stock reads as money, money earned in this battle, and bombs. Money drops by the battle's
// share, 38 - 8 = 30, and stops at 0. Bombs are rebuilt as those at the start plus those given, 1
// + 2 = 3, so the current bomb count has no influence on the result.
TEST(RetryRules, TheBattleIsAsIfNeverFoughtButGiftsStay) {
    struct Case {
        const char* what;
        RetryStock now;
        int bombsAtStart, bombsGiven;
        RetryStock want;
    };
    const Case cases[] = {
        {"kills' money goes back, nothing else changed", {38, 8, 2}, 2, 0, {30, 0, 2}},
        {"a bomb used is given back", {30, 0, 1}, 2, 0, {30, 0, 2}},
        {"a bomb found is not kept", {30, 0, 3}, 2, 0, {30, 0, 2}},
        {"bombs from the add button stay", {30, 0, 2}, 1, 2, {30, 0, 3}},
        {"a gift that was used stays", {30, 0, 0}, 0, 1, {30, 0, 1}},
        {"money never below zero", {3, 8, 0}, 0, 0, {0, 0, 0}},
        {"damaged counters read as none", {30, 0, 0}, -4, -1, {30, 0, 0}},
    };
    for (const Case& c : cases) {
        const RetryStock got = StockAfterRetry(c.now, c.bombsAtStart, c.bombsGiven);
        EXPECT_EQ(got.money, c.want.money) << c.what;
        // Compared with 0 directly, since the battle's earnings are cleared whatever they were;
        // the third number's neighbour in want is not read.
        EXPECT_EQ(got.moneyBattle, 0) << c.what;
        EXPECT_EQ(got.bombs, c.want.bombs) << c.what;
    }
}

// Both sides' turns count, including the showing of the red castle before the first aim. Merging,
// the finished battle and the tutorial steps do not. A new LevelState belongs in one of these two
// lists.
TEST(BattleRules, ABattleIsUnderWayFromStartToItsEnd) {
    using S = LevelState;
    const S under[] = {S::BlueShowRedCastle, S::BlueAimReady, S::BlueAimProgress, S::BlueFire,
                       S::BlueArrowsFly,     S::BlueArrowsFlyEnd, S::RedAimReady, S::RedAimProgress,
                       S::RedFire,           S::RedArrowsFly,   S::RedArrowsFlyEnd};
    for (S s : under) EXPECT_TRUE(BattleUnderWay(s)) << static_cast<int>(s);
    for (S s : {S::None, S::BlueMerge, S::BattleComplete, S::TutorStep1, S::TutorStep2})
        EXPECT_FALSE(BattleUnderWay(s)) << static_cast<int>(s);
}

// Two conditions must hold: the carriers are deployed and the state is a blue aiming state or
// BlueFire. The mark outlasts the aim and goes out with BlueArrowsFly; deployed carriers alone do
// not light it in BlueMerge or on red's turn.
TEST(BattleRules, TheBombReadsArmedUntilTheBlueVolleyIsFired) {
    using S = LevelState;
    struct Case {
        S state;
        bool deployed, armed;
    };
    const Case cases[] = {{S::BlueAimReady, true, true},  {S::BlueAimProgress, true, true},
                          {S::BlueFire, true, true},      {S::BlueArrowsFly, true, false},
                          {S::RedAimProgress, true, false}, {S::BlueAimReady, false, false},
                          {S::BlueMerge, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(BombArmedShown(c.state, c.deployed), c.armed) << static_cast<int>(c.state) << " " << c.deployed;
}

TEST(SafeArea, OnlyScreensTallerThanTheAspectLoseTheirEdges) {
    struct Case {
        const char* what;
        float w, h;
        float topInset, bottomInset;  // authored
        float top, bottom;            // kept free
    };
    // Canvas sizes of the pack's layout (1080 x 1920 reference, matching width and height alike).
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Height over width decides: 2147 / 966 is about 2.22 and keeps the authored insets, while
    // 1920 / 1080 is about 1.78 and gets none. Exactly 2 gets none either, so the comparison is
    // strict. On a 200 high screen a quarter is 50, which caps both 500s. A negative inset becomes
    // 0 without touching the other edge.
    const Case cases[] = {
        {"16:9 phone", 1080, 1920, 90, 60, 0, 0},
        {"4:3 tablet", 1247, 1663, 90, 60, 0, 0},
        {"20:9 phone", 966, 2147, 90, 60, 90, 60},
        {"exactly 2:1 keeps the whole screen", 1000, 2000, 90, 60, 0, 0},
        {"never more than a quarter each", 10, 200, 500, 500, 50, 50},
        {"a negative inset reads as none", 966, 2147, -5, 60, 0, 60},
        {"no screen", 0, 0, 90, 60, 0, 0},
        {"not a number", nan, 2000, 90, 60, 0, 0},
    };
    for (const Case& c : cases) {
        // The 2.0 is the aspect limit the rows are built around. Zero or NaN sizes must give zero
        // insets, so a bad screen size does not reach the layout.
        const SafeInsets in = SafeAreaInsets(c.w, c.h, 2.0f, c.topInset, c.bottomInset);
        EXPECT_EQ(in.top, c.top) << c.what;
        EXPECT_EQ(in.bottom, c.bottom) << c.what;
    }
}

// Two digits follow the same form as one, without padding.
TEST(ScreenText, TheLevelNumber) {
    EXPECT_EQ(LevelText(1), "LEVEL 1");
    EXPECT_EQ(LevelText(12), "LEVEL 12");
}
