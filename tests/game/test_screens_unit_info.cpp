// The unit info popup: new kinds only, once per save game, and popups queued one at a time.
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
    std::vector<UnitInfoView*> Views() const { return world.FindObjectsOfType<UnitInfoView>(); }
    static const std::vector<int>& Used() { return LevelsSystem::Data().UsedUnits; }
    void Obtain(int kind) { UnitsSystem::Events().AddNewUnit.Raise(kind); }
};

TEST_F(UnitInfo, KindOneIsNeverIntroduced) {
    Obtain(1);
    Seconds(0.5);
    EXPECT_TRUE(Views().empty());
    EXPECT_TRUE(Used().empty());
}

TEST_F(UnitInfo, ANewKindShowsItsPresetValuesOnceAfterADelay) {
    Obtain(2);
    // Recording the kind before the popup opens keeps a repeat during the wait from queuing it
    // twice.
    EXPECT_EQ(Used(), std::vector<int>{2});  // at once
    Seconds(0.1);
    EXPECT_TRUE(Views().empty());
    // Nothing is open at 0.1 s and one popup is at 0.25 s, so the delay must lie between.
    Seconds(0.15);
    ASSERT_EQ(Views().size(), 1u);
    UnitInfoView* v = Views()[0];
    EXPECT_EQ(v->TextHealth->text, "102");
    EXPECT_EQ(v->TextDamage->text, "25");
    EXPECT_EQ(v->IconUnit->sprite, "ui/icon_2.png");
    Tap(v->ButtonClaim.get());
    EXPECT_TRUE(Views().empty());
    Obtain(2);
    Seconds(0.5);
    EXPECT_TRUE(Views().empty());
    EXPECT_EQ(Used(), std::vector<int>{2});
}

TEST_F(UnitInfo, AGroupOfThreeOpensOnePopup) {
    UnitGroup* g = Group(3, 3);
    // Raises one event per unit, all for the same kind; the first records it and the other two
    // must add nothing.
    for (const auto& u : g->Units) UnitsSystem::Events().UnitAdded.Raise(u.get());
    Seconds(0.3);
    EXPECT_EQ(Views().size(), 1u);
}

TEST_F(UnitInfo, KindsAlreadyIntroducedStaySilent) {
    LevelsSystem::Data().UsedUnits = {2, 41};
    Obtain(41);
    Obtain(2);
    Seconds(0.5);
    EXPECT_TRUE(Views().empty());
}

TEST_F(UnitInfo, PopupsQueueAndEachClaimBringsTheNext) {
    Obtain(2);
    Obtain(41);
    Obtain(3);
    Seconds(0.3);
    ASSERT_EQ(Views().size(), 1u);
    EXPECT_EQ(Views()[0]->TextHealth->text, "102");
    // Counts only the waiting popups, here 41 and 3, and not the one on screen.
    EXPECT_EQ(screen->Queued(), 2u);
    Tap(Views()[0]->ButtonClaim.get());
    // The next popup is already open when the tap returns, without another delay.
    ASSERT_EQ(Views().size(), 1u);
    // The health texts identify the kinds: 102, 141 and 103 belong to 2, 41 and 3, so the queue
    // keeps the order of obtaining and does not sort.
    EXPECT_EQ(Views()[0]->TextHealth->text, "141");
    Tap(Views()[0]->ButtonClaim.get());
    ASSERT_EQ(Views().size(), 1u);
    EXPECT_EQ(Views()[0]->TextHealth->text, "103");
    Tap(Views()[0]->ButtonClaim.get());
    EXPECT_TRUE(Views().empty());
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(Used(), (std::vector<int>{2, 41, 3}));
}
