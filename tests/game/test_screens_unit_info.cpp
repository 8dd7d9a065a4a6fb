// The unit info popup: new kinds only, once per save game, and popups queued one at a time; the
// card says what the group is and what changed against the kind it was merged from.
#include "screens/unit_info_ui_logic.h"
#include "test_screens_world.h"

using namespace game;
using namespace kf_screens_test;

class UnitInfo : public ScreensWorld {
protected:
    UnitInfoUILogic* screen = nullptr;
    void SetUp() override {
        UnitInfoTemplate();
        StandInArmy();
        screen = AddScreen<UnitInfoUILogic>("UnitInfoUI");
    }
    // Finds the popups on show. The template under the inactive root is not among them, as the
    // tests that expect an empty list rely on.
    std::vector<UnitInfoView*> Views() const { return world.FindObjectsOfType<UnitInfoView>(); }
    static const std::vector<int>& Used() { return LevelsSystem::Data().UsedUnits; }
    // Places a group of one unit, whose UnitAdded comes twice, so each call also checks that a
    // repeated announcement opens no second popup. It needs a free room: the fixture starts with
    // four.
    void Obtain(int kind) { UnitsSystem::Events().AddNewUnit.Raise(kind); }
};

TEST_F(UnitInfo, KindOneIsNeverIntroduced) {
    Obtain(1);
    // Well past the popup delay, so an empty list means that no popup is coming.
    Seconds(0.5);
    EXPECT_TRUE(Views().empty());
    EXPECT_TRUE(Used().empty());
}

TEST_F(UnitInfo, ANewKindShowsItsPresetValuesOnceAfterADelay) {
    Obtain(2);
    EXPECT_EQ(Used(), std::vector<int>{2});  // at once
    // Six frames here and nine below put the delay between 0.1 and 0.25 seconds.
    Seconds(0.1);
    EXPECT_TRUE(Views().empty());
    Seconds(0.15);
    ASSERT_EQ(Views().size(), 1u);
    UnitInfoView* v = Views()[0];
    // Kind 2 has 100 + 2 health and 12.5 * 2 damage, see Kind().
    EXPECT_EQ(v->TextHealth->text, "102");
    EXPECT_EQ(v->TextDamage->text, "25");
    EXPECT_EQ(v->IconUnit->sprite, "ui/icon_2.png");
    Tap(v->ButtonClaim.get());
    EXPECT_TRUE(Views().empty());
    // The unit is placed and announced again, but kind 2 is already in UsedUnits.
    Obtain(2);
    Seconds(0.5);
    EXPECT_TRUE(Views().empty());
    EXPECT_EQ(Used(), std::vector<int>{2});
}

TEST_F(UnitInfo, AGroupOfThreeOpensOnePopup) {
    // Group() itself announces nothing, so the loop below is the sole source of the three events
    // for one kind.
    UnitGroup* g = Group(3, 3);
    for (const auto& u : g->Units) UnitsSystem::Events().UnitAdded.Raise(u.get());
    Seconds(0.3);
    EXPECT_EQ(Views().size(), 1u);
}

TEST_F(UnitInfo, KindsAlreadyIntroducedStaySilent) {
    // Stands for a save game in which both kinds were met earlier.
    LevelsSystem::Data().UsedUnits = {2, 41};
    Obtain(41);
    Obtain(2);
    Seconds(0.5);
    EXPECT_TRUE(Views().empty());
}

// Popups come in the order of the purchases, not by kind: healths 102, 141 and 103 identify kinds
// 2, 41 and 3.
TEST_F(UnitInfo, PopupsQueueAndEachClaimBringsTheNext) {
    Obtain(2);
    Obtain(41);
    Obtain(3);
    Seconds(0.3);
    ASSERT_EQ(Views().size(), 1u);
    EXPECT_EQ(Views()[0]->TextHealth->text, "102");
    // The popup on show no longer counts as queued.
    EXPECT_EQ(screen->Queued(), 2u);
    Tap(Views()[0]->ButtonClaim.get());
    // The next popup is up within the two frames of the tap, with no new delay.
    ASSERT_EQ(Views().size(), 1u);
    EXPECT_EQ(Views()[0]->TextHealth->text, "141");
    Tap(Views()[0]->ButtonClaim.get());
    ASSERT_EQ(Views().size(), 1u);
    EXPECT_EQ(Views()[0]->TextHealth->text, "103");
    Tap(Views()[0]->ButtonClaim.get());
    EXPECT_TRUE(Views().empty());
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(Used(), (std::vector<int>{2, 41, 3}));
}

// Adds a merge chain of blue templates, from which the card works out a kind's tier and the group
// it was merged from.
class UnitCardInfo : public UnitInfo {
protected:
    void SetUp() override {
        UnitInfo::SetUp();
        // The archer chain as the pack has it: 1 (one unit) -> 2 (two) -> 3 (three) -> 4 (one).
        const int chain[][3] = {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 1, 0}};
        // Each row is kind, unit count and the kind it merges into; MergeID 0 ends the chain.
        for (const auto& k : chain) castleSettings->BlueUnits.emplace_back(Template(k[0], k[1], k[2]));
    }
    UnitGroup* Template(int id, int units, int mergeId) {
        UnitGroup* group = Group(id, units, templates);
        group->MergeID = mergeId;
        return group;
    }
    UnitInfoView* Card(int groupId, int units) {
        // The whole group stands before its first unit is announced, so the card can count the
        // units. One announcement is enough for a popup.
        UnitsSystem::Events().UnitAdded.Raise(Group(groupId, units)->Units[0].get());
        Seconds(0.3);
        // Null when no popup opened; callers assert on it before reading the card.
        return Views().empty() ? nullptr : Views()[0];
    }
};

TEST_F(UnitCardInfo, AMergedGroupShowsItsRankUnitsAndWhatChanged) {
    UnitInfoView* v = Card(3, 3);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->TextTier->text, "TIER 3");
    EXPECT_EQ(v->TextUnits->text, "3");
    EXPECT_EQ(v->TextUnitsChange->text, "+1");
    EXPECT_EQ(v->TextHealth->text, "103");
    EXPECT_EQ(v->TextHealthChange->text, "+1");  // the stand-in kinds' health is 100 + id
    // Three units of kind 3 make 3 * 103 = 309 health and 3 * 37.5 = 112.5 damage. The kind before
    // it in the chain has two units: 2 * 102 = 204 and 2 * 25 = 50.
    EXPECT_EQ(v->TextGroup->text, "GROUP: 309 HEALTH, 112.5 DAMAGE");
    EXPECT_EQ(v->TextGroupBefore->text, "BEFORE: 204 HEALTH, 50 DAMAGE");
    EXPECT_EQ(v->IconUnit->sprite, "ui/icon_3.png");
}

// Kind 3 stands with three units and kind 4 with one, so the change is 1 - 3 = -2, written with
// its sign.
TEST_F(UnitCardInfo, AKindOfANewClassShowsFewerStrongerUnits) {
    UnitInfoView* v = Card(4, 1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->TextTier->text, "TIER 4");
    EXPECT_EQ(v->TextUnits->text, "1");
    EXPECT_EQ(v->TextUnitsChange->text, "-2");
}

// Kind 41 is in no template, so the tier falls back to 1, the unit count comes from the standing
// group, and the comparison texts are empty, not zero.
TEST_F(UnitCardInfo, AKindWithoutATemplateReadsAsItsGroupStandsWithNothingBefore) {
    UnitInfoView* v = Card(41, 2);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->TextTier->text, "TIER 1");
    EXPECT_EQ(v->TextUnits->text, "2");
    EXPECT_EQ(v->TextUnitsChange->text, "");
    EXPECT_EQ(v->TextGroupBefore->text, "");
    EXPECT_EQ(v->TextHealth->text, "141");
}
