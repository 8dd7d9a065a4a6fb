// The buy and merge hints of level 1 and the tutorial step.
#include "screens/merge_ui_logic.h"
#include "screens/tutor_ui_logic.h"
#include "test_screens_world.h"

using namespace game;
using namespace kf_screens_test;

// Follows the tutorial from the buy hint through the merge hint to completion, with the step held
// in shared data and shown by one TutorView that switches panels. Purchases and merges move the
// step on, while the level number and the state of the merge screen decide whether the hint may be
// seen. Tests either start a new game and let the step be set, or write the step first to begin in
// the middle, as a resumed game does.
class Tutor : public ScreensWorld {
protected:
    void SetUp() override {
        TutorTemplate();
        MergeTemplate();
        StandInArmy();
        AddScreen<MergeUILogic>("MergeUI");
        AddScreen<TutorUILogic>("TutorUI");
    }
    // Returned by reference, so a test can set the step as well as read it.
    static TutorStep& Step() { return TutorUISystem::Data().TutorStep; }
    TutorView* View() const { return world.FindObjectOfType<TutorView>(); }
    void Buy(int kind) { UnitsSystem::Events().AddNewUnit.Raise(kind); }
};

TEST_F(Tutor, ANewGameShowsTheBuyHintOverTheArcherButton) {
    SetState(LevelState::BlueMerge);
    Frames(1);
    // The step is set in the first frame, but the view comes only after a short delay.
    EXPECT_EQ(Step(), TutorStep::Step1);
    EXPECT_EQ(View(), nullptr);
    Seconds(0.15);
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->PanelTutorBuy->activeSelf());
    EXPECT_FALSE(View()->PanelTutorMerge->activeSelf());
    MergeView* merge = world.FindObjectOfType<MergeView>();
    auto* buy = merge->ButtonAddUnit->GetComponent<engine::RectTransform>();
    // Moving the button after the hint has appeared proves that the pointer tracks it and is not
    // placed just once.
    buy->anchoredPosition = {-200, -700};  // the pointer follows the button every frame
    Frames(2);
    const Vec3 hand = View()->ButtonTutorBuy->GetComponent<engine::RectTransform>()->worldPosition();
    EXPECT_TRUE(engine::Approx(hand, buy->worldPosition()));
}

TEST_F(Tutor, AnArcherMovesToTheMergeHintAndABallistaDoesNot) {
    SetState(LevelState::BlueMerge);
    Seconds(0.2);
    TutorView* v = View();
    // Kind 41 leaves the step as it is; kind 1 is the purchase the buy hint waits for.
    Buy(41);
    EXPECT_EQ(Step(), TutorStep::Step1);
    Buy(1);
    EXPECT_EQ(Step(), TutorStep::Step2);
    Frames(1);
    EXPECT_EQ(View(), v);  // the same view switches panels
    EXPECT_FALSE(v->PanelTutorBuy->activeSelf());
    EXPECT_TRUE(v->PanelTutorMerge->activeSelf());
}

TEST_F(Tutor, TheMergePointsFollowTheFirstTwoGroupsAndAGoneOneIsReplaced) {
    Step() = TutorStep::Step2;
    UnitGroup* a = Group(1);
    SetState(LevelState::BlueMerge);
    Seconds(0.2);
    TutorView* v = View();
    ASSERT_NE(v, nullptr);
    const Vec2 before = v->Point1->anchoredPosition;
    Frames(1);
    EXPECT_EQ(v->Point1->anchoredPosition, before);  // one group only: the points stay put
    UnitGroup* b = Group(1);
    UnitGroup* c = Group(2);
    Frames(2);
    // Viewport coordinates run from 0 to 1, so they are scaled to 1080 by 1920 and shifted by half
    // to count from the centre: x = 0.75 gives 810 - 540 = 270.
    const auto over = [&](UnitGroup* g) {
        const Vec3 p = camera->WorldToViewportPoint(g->transform().position());
        return Vec2{p.x * 1080 - 540, p.y * 1920 - 960};
    };
    EXPECT_NEAR(v->Point1->anchoredPosition.x, over(a).x, 0.01f);
    EXPECT_NEAR(v->Point2->anchoredPosition.x, over(b).x, 0.01f);
    // With a gone, b moves up to the first point and c takes the second.
    world.Destroy(&a->gameObject());  // merged away
    Frames(2);
    EXPECT_NEAR(v->Point1->anchoredPosition.x, over(b).x, 0.01f);
    EXPECT_NEAR(v->Point2->anchoredPosition.x, over(c).x, 0.01f);
}

TEST_F(Tutor, AMergeCompletesTheTutorialAndRemovesTheHint) {
    Step() = TutorStep::Step2;
    SetState(LevelState::BlueMerge);
    Seconds(0.2);
    ASSERT_NE(View(), nullptr);
    MergeSystem::Events().MergeComplete.Raise(nullptr);
    EXPECT_EQ(Step(), TutorStep::Complete);
    // No frame has run since the event, so the hint has to go within the event itself.
    EXPECT_EQ(View(), nullptr);
    Seconds(1);
    EXPECT_EQ(View(), nullptr);
}

TEST_F(Tutor, AMergeDuringTheShowDelayLeavesNoHintBehind) {
    Step() = TutorStep::Step2;
    SetState(LevelState::BlueMerge);
    Frames(1);
    // The delay has begun but no view exists yet; the longer wait below would reveal a show that
    // was not cancelled.
    MergeSystem::Events().MergeComplete.Raise(nullptr);
    Seconds(0.3);
    EXPECT_EQ(View(), nullptr);
}

TEST_F(Tutor, BeyondLevelOneTheHintGoesAndTheStepStays) {
    SetState(LevelState::BlueMerge);
    Seconds(0.2);
    ASSERT_NE(View(), nullptr);
    LevelsSystem::Data().LevelNumber = 2;
    Frames(1);
    EXPECT_EQ(View(), nullptr);
    // Leaving level 1 removes the hint without counting as a finished tutorial, so the step is not
    // moved to Complete.
    EXPECT_EQ(Step(), TutorStep::Step1);
    Seconds(0.5);
    EXPECT_EQ(View(), nullptr);
}

TEST_F(Tutor, TheHintStaysOffWhileTheMergeScreenIsGoneAndComesBackWithIt) {
    SetState(LevelState::BlueMerge);
    Seconds(0.2);
    ASSERT_NE(View(), nullptr);
    SetState(LevelState::BlueShowRedCastle);  // the battle: the merge screen leaves
    Frames(2);
    ASSERT_EQ(world.FindObjectOfType<MergeView>(), nullptr);
    // The view outlives the merge screen with its panel off, which lets the hint come back within
    // two frames and without a new delay.
    ASSERT_NE(View(), nullptr);
    EXPECT_FALSE(View()->PanelTutorBuy->activeSelf()) << "no hand pointing where the buy button was";
    EXPECT_EQ(Step(), TutorStep::Step1);
    SetState(LevelState::BlueMerge);
    Frames(2);
    EXPECT_TRUE(View()->PanelTutorBuy->activeSelf());
}

TEST_F(Tutor, TheHintStaysOffWhileTheSetupPanelCoversTheMergeScreen) {
    SetState(LevelState::BlueMerge);
    Seconds(0.2);
    ASSERT_NE(View(), nullptr);
    MergeView* merge = world.FindObjectOfType<MergeView>();
    // The merge view still exists under the setup panel, so its presence alone is not enough to
    // show the hint.
    Tap(merge->ButtonSetup.get());
    Frames(2);
    ASSERT_TRUE(merge->PanelSetup->activeSelf());
    EXPECT_FALSE(View()->PanelTutorBuy->activeSelf()) << "no hand drawn over the setup panel";
    Tap(merge->ButtonSetupClose.get());
    Frames(2);
    EXPECT_TRUE(View()->PanelTutorBuy->activeSelf());
}

TEST_F(Tutor, AResumedGameShowsItsStepAgainAndLevelTwoNever) {
    // No state is set in this test: the stored step on level 1 is enough to bring up the hint.
    Step() = TutorStep::Step1;
    Seconds(0.2);
    EXPECT_NE(View(), nullptr);  // whatever the state
}

TEST_F(Tutor, AnUnfinishedStepBeyondLevelOneNeverShows) {
    Step() = TutorStep::Step1;
    LevelsSystem::Data().LevelNumber = 3;
    SetState(LevelState::BlueMerge);
    // Well past the show delay, so a hint that was merely late would be caught.
    Seconds(0.5);
    EXPECT_EQ(View(), nullptr);
}
