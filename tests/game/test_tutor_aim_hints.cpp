// The aim hint of level 1 and the bomb hint of level 2.
#include "screens/battle_ui_logic.h"
#include "screens/tutor_aim_ui_logic.h"
#include "screens/tutor_bomb_ui_logic.h"
#include "test_screens_battle_world.h"

using namespace game;
using namespace kf_screens_test;

// Plays the aim and bomb hints by setting the level number, the bomb stock and the level state,
// letting time pass and then looking for a TutorView. Both hints use that same view type, so a
// test tells them apart by the panel that is active, and a null view means that no hint exists at
// all. The battle screen runs beside them because the bomb hint points at its button and a tap
// there dismisses the hint.
class Hints : public BattleWorld {
protected:
    void SetUp() override {
        // As in the content: the pointer has no picture of its own, so a press over it reaches
        // the button it points at.
        TutorTemplate()->ButtonTutorBuy->GetComponent<engine::Image>()->raycastTarget = false;
        BattleTemplate();
        AddScreen<BattleUILogic>("BattleUI");
        AddScreen<TutorAimUILogic>("TutorAimUI");
        AddScreen<TutorBombUILogic>("TutorBombUI");
    }
    TutorView* Hint() const { return world.FindObjectOfType<TutorView>(); }
    BattleView* Battle() const { return world.FindObjectOfType<BattleView>(); }
    // The level is shared data read by the hint screens, so a test sets it before the state change
    // that could start a hint.
    static void Level(int n) { LevelsSystem::Data().LevelNumber = n; }
};

TEST_F(Hints, OnLevelOneTheAimHintShowsOneSecondIntoEveryBlueTurnAndGoesWhenItMovesOn) {
    // The second pass shows that the hint is armed again for a later turn and does not fire just
    // once.
    for (int turn = 0; turn < 2; ++turn) {
        SetState(LevelState::BlueAimReady);
        Seconds(0.9);
        EXPECT_EQ(Hint(), nullptr) << turn;
        // 0.9 + 0.15 = 1.05 seconds, just past the one-second wait.
        Seconds(0.15);
        TutorView* v = Hint();
        ASSERT_NE(v, nullptr) << turn;
        EXPECT_TRUE(v->PanelTutorAim->activeSelf());
        EXPECT_FALSE(v->PanelTutorBuy->activeSelf());
        EXPECT_FALSE(v->PanelTutorMerge->activeSelf());
        SetState(LevelState::BlueAimProgress);
        Frames(1);
        EXPECT_EQ(Hint(), nullptr) << turn;
        SetState(LevelState::RedAimProgress);
        Seconds(0.5);
    }
}

TEST_F(Hints, AnAimHintHiddenDuringItsWaitNeverShowsAndAQuickReturnWaitsAFullSecond) {
    SetState(LevelState::BlueAimReady);
    Seconds(0.5);
    SetState(LevelState::BlueAimProgress);
    Seconds(0.2);
    // The return comes 0.7 s after the start. The next check is at 1.2 s, when the first wait
    // would have ended, and finds nothing; the last is at 1.75 s, 1.05 s after the return, and
    // finds the hint.
    SetState(LevelState::BlueAimReady);  // back within the first wait
    Seconds(0.5);
    EXPECT_EQ(Hint(), nullptr);
    Seconds(0.55);
    EXPECT_NE(Hint(), nullptr);
}

TEST_F(Hints, NoAimHintBeyondLevelOne) {
    Level(3);
    SetState(LevelState::BlueAimReady);
    Seconds(1.5);
    EXPECT_EQ(Hint(), nullptr);
}

TEST_F(Hints, LevelTwoWithNoBombGivesOneAndPointsAtTheBombButton) {
    Level(2);
    Bombs() = 0;
    SetState(LevelState::BlueAimReady);
    Frames(1);
    // The bomb is given in the first frame, before the view has had time to appear.
    EXPECT_EQ(Bombs(), 1);
    Seconds(0.15);
    TutorView* v = Hint();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->PanelTutorBuy->activeSelf());
    EXPECT_FALSE(v->PanelTutorMerge->activeSelf());
    EXPECT_FALSE(v->PanelTutorAim->activeSelf());
    // The bomb hint borrows the buy panel, so the text is what tells the player to use a bomb
    // instead of buying.
    EXPECT_FALSE(v->TextToBuy->activeSelf());
    EXPECT_TRUE(v->TextToUse->activeSelf());
    // World positions are compared because the two buttons belong to different views, where
    // anchored positions would not match.
    const Vec3 hand = v->ButtonTutorBuy->GetComponent<engine::RectTransform>()->worldPosition();
    const Vec3 button = Battle()->ButtomBomb->GetComponent<engine::RectTransform>()->worldPosition();
    EXPECT_TRUE(engine::Approx(hand, button));
}

TEST_F(Hints, ABombHintKeepsAStockOfThree) {
    Level(2);
    // A stock that is not empty is left alone; the gift is for a stock of 0.
    Bombs() = 3;
    SetState(LevelState::BlueAimReady);
    Seconds(0.2);
    EXPECT_NE(Hint(), nullptr);
    EXPECT_EQ(Bombs(), 3);
}

TEST_F(Hints, TheBombHintStaysAcrossTurnsUntilABombIsReleasedAndThenNeverReturns) {
    Level(2);
    Bombs() = 1;
    SetState(LevelState::BlueAimReady);
    Seconds(0.2);
    TutorView* v = Hint();
    ASSERT_NE(v, nullptr);
    SetState(LevelState::BlueAimProgress);  // the controls hide, and the pointer with them
    Frames(1);
    // The same pointer shows that the view was kept and just its panel switched off, not destroyed
    // and built again.
    EXPECT_EQ(Hint(), v);
    EXPECT_FALSE(v->PanelTutorBuy->activeSelf());
    SetState(LevelState::RedAimProgress);
    Frames(2);
    SetState(LevelState::BlueAimReady);
    Frames(2);
    EXPECT_EQ(Hint(), v);
    EXPECT_TRUE(v->PanelTutorBuy->activeSelf());
    // The pointer lies over this button, so the tap gets through only because SetUp turned off its
    // raycast target.
    Tap(Battle()->ButtomBomb.get());
    EXPECT_EQ(Bombs(), 0);
    EXPECT_EQ(Hint(), nullptr);
    SetState(LevelState::RedAimProgress);
    Frames(2);
    SetState(LevelState::BlueAimReady);
    Seconds(0.5);
    EXPECT_EQ(Hint(), nullptr);
    EXPECT_EQ(Bombs(), 0);  // dismissed: no bomb given again
}

TEST_F(Hints, ABombReleasedDuringTheWaitLeavesNoHint) {
    Level(2);
    SetState(LevelState::BlueAimReady);
    Frames(1);
    // Raised one frame into the wait, while no view exists yet, so the pending show itself has to
    // be cancelled.
    CastleSystem::Events().ReleaseBonus.Raise(1);
    Seconds(0.3);
    EXPECT_EQ(Hint(), nullptr);
}

TEST_F(Hints, NoBombHintOnOtherLevelsOrWithoutBombUnits) {
    for (int n : {1, 3}) {
        Level(n);
        Bombs() = 0;
        SetState(LevelState::BlueAimReady);
        Seconds(0.3);
        EXPECT_EQ(Bombs(), 0) << n;
        // Level 1 has an aim hint of its own, so the absence of a view is checked for level 3
        // only.
        if (n == 3) {
            EXPECT_EQ(Hint(), nullptr);
        }
        // Leaves the aiming state, so that the next pass enters it afresh.
        SetState(LevelState::BlueMerge);
        Frames(1);
    }
    blue->UnitsWithBomb.clear();
    Level(2);
    SetState(LevelState::BlueAimReady);
    Seconds(0.3);
    EXPECT_EQ(Hint(), nullptr);
    EXPECT_EQ(Bombs(), 0);  // the stock is untouched
}
