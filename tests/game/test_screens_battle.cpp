// The battle screen: when it shows, the army numbers and bars, and the bomb controls.
#include "screens/battle_rules.h"
#include "screens/battle_ui_logic.h"
#include "screens/battle_view_check.h"
#include "test_screens_battle_world.h"

using namespace game;
using namespace kf_screens_test;

// The result is amount / amountMax held within 0..1, so 12 of 10 reads 1 and -1 of 10 reads 0. A
// maximum of zero or less gives 0 whatever the amount.
TEST(BattleRules, ArmyShareReadsTheLivingShareAndAnEmptyArmyReadsZero) {
    struct Case {
        int amount, amountMax;
        float share;
    };
    const Case cases[] = {
        {10, 10, 1}, {4, 10, 0.4f}, {0, 10, 0}, {1, 3, 1.0f / 3},
        {0, 0, 0}, {5, 0, 0}, {3, -2, 0},  // no army at the start: 0, never a division by zero
        {12, 10, 1}, {-1, 10, 0},          // out-of-step counts stay within the bar
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ArmyShare(c.amount, c.amountMax), c.share) << c.amount << " of " << c.amountMax;
}

TEST(BattleRules, BombControlsFollowTheTurnFromLevelTwoWithBombUnits) {
    using S = LevelState;
    struct Case {
        S state;
        int levelNumber;
        bool haveBombUnits, deployed;
        // Three outcomes: true shows the controls, false hides them, and nullopt leaves them as
        // they are.
        std::optional<bool> change;
    };
    // The level and the units are decided before the state: BlueFire leaves the controls alone on
    // level 2 but hides them on level 1. Only when both conditions hold do the state and the
    // deployed flag matter.
    const Case cases[] = {
        {S::BlueAimReady, 2, true, false, true},
        {S::BlueAimReady, 2, true, true, std::nullopt},  // deployed: they stay hidden as the button left them
        {S::BlueAimProgress, 2, true, false, false},
        {S::BlueFire, 2, true, false, std::nullopt},
        {S::RedAimProgress, 5, true, true, std::nullopt},
        {S::BlueAimReady, 1, true, false, false},  // level 1: never
        {S::BlueAimReady, 0, true, false, false},
        {S::BlueFire, 1, true, false, false},
        {S::BlueAimReady, 3, false, false, false},  // nothing to send: never
        {S::BattleComplete, 3, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BombControlsChange(c.state, c.levelNumber, c.haveBombUnits, c.deployed), c.change)
            << static_cast<int>(c.state) << " level " << c.levelNumber << " units " << c.haveBombUnits
            << " deployed " << c.deployed;
}

class Battle : public BattleWorld {
protected:
    void SetUp() override {
        BattleTemplate();
        AddScreen<BattleUILogic>("BattleUI");
        // The arguments are blue living, blue maximum, red living, red maximum, so both armies
        // start at full strength.
        Armies(10, 10, 12, 12);
    }
    // Looks the view up afresh on each call, since the screen creates and removes it as the state
    // changes. The template is not found, so null means that the screen shows nothing.
    BattleView* View() const { return world.FindObjectOfType<BattleView>(); }
    bool ControlsShown() const { return View() && View()->BombButtons->activeSelf(); }
    // The screen reacts during a frame, so a state set without one would leave the old picture for
    // the checks that follow.
    void Enter(LevelState s) {
        SetState(s);
        Frames(1);
    }
};

TEST_F(Battle, ShowsFromBlueAimReadyThroughTheBattleAndHidesBackOnTheMergeBoard) {
    Enter(LevelState::BlueShowRedCastle);
    EXPECT_EQ(View(), nullptr);
    Enter(LevelState::BlueAimReady);
    BattleView* v = View();
    ASSERT_NE(v, nullptr);
    for (LevelState s : {LevelState::BlueAimProgress, LevelState::BlueArrowsFly, LevelState::RedAimProgress,
                         LevelState::RedArrowsFlyEnd, LevelState::BattleComplete, LevelState::None}) {
        Enter(s);
        // Comparing the pointer shows that the same view stays up through the battle and is not
        // rebuilt on each state. Even None keeps it; BlueMerge is what removes it.
        EXPECT_EQ(View(), v) << static_cast<int>(s);
    }
    Enter(LevelState::BlueMerge);
    EXPECT_EQ(View(), nullptr);
    Enter(LevelState::BlueAimReady);
    EXPECT_NE(View(), nullptr);  // the next battle shows it again
}

TEST_F(Battle, NumbersAndBarsShowLivingUnitsAndFallAsUnitsDie) {
    Enter(LevelState::BlueAimReady);
    BattleView* v = View();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->TextArmyBlue->text, "10");
    EXPECT_EQ(v->TextArmyRed->text, "12");
    EXPECT_FLOAT_EQ(v->ArmyProgressBlue->value(), 1);
    EXPECT_FLOAT_EQ(v->ArmyProgressRed->value(), 1);
    // Only the living counts fall while the maximums stay, so the bars read 4 / 10 = 0.4 and 3 /
    // 12 = 0.25.
    Armies(4, 10, 3, 12);
    Enter(LevelState::BlueArrowsFly);
    EXPECT_EQ(v->TextArmyBlue->text, "4");
    EXPECT_EQ(v->TextArmyRed->text, "3");
    EXPECT_FLOAT_EQ(v->ArmyProgressBlue->value(), 0.4f);
    EXPECT_FLOAT_EQ(v->ArmyProgressRed->value(), 0.25f);
}

TEST_F(Battle, AnArmyWithAMaximumOfZeroReadsZeroAndTheNumbersKeepUpWhilePaused) {
    // Red has six living units but a maximum of zero: the number still reads 6, while the bar
    // reads 0 because there is nothing to divide by.
    Armies(0, 0, 6, 0);
    Enter(LevelState::BlueAimReady);
    BattleView* v = View();
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->ArmyProgressBlue->value(), 0);
    EXPECT_FLOAT_EQ(v->ArmyProgressRed->value(), 0);
    EXPECT_EQ(v->TextArmyRed->text, "6");
    GameSystem::Data().GamePause = true;  // the claim panel holds the game
    Armies(7, 8, 1, 2);
    // Bombs() gives access to the stock itself, so assigning to it changes what the screen reads
    // in the next frame.
    Bombs() = 4;
    Frames(1);
    EXPECT_EQ(v->TextArmyBlue->text, "7");
    EXPECT_FLOAT_EQ(v->ArmyProgressRed->value(), 0.5f);
    EXPECT_EQ(v->TextBomb->text, "4");
}

TEST_F(Battle, OnLevelOneTheBombControlsNeverAppear) {
    // With bombs in stock, the level is what keeps the controls away. The state list ends with a
    // second BlueAimReady to cover the following turn as well.
    Bombs() = 3;
    for (LevelState s : {LevelState::BlueAimReady, LevelState::BlueAimProgress, LevelState::RedAimProgress,
                         LevelState::BlueAimReady}) {
        Enter(s);
        EXPECT_FALSE(ControlsShown()) << static_cast<int>(s);
    }
}

TEST_F(Battle, TheControlsShowWhileTheBlueSideMayAimAndHideWhenAimingStarts) {
    LevelsSystem::Data().LevelNumber = 2;
    Bombs() = 1;
    Enter(LevelState::BlueAimReady);
    EXPECT_TRUE(ControlsShown());
    Enter(LevelState::BlueAimProgress);
    EXPECT_FALSE(ControlsShown());
    Enter(LevelState::BlueArrowsFly);
    EXPECT_FALSE(ControlsShown());
    Enter(LevelState::BlueAimReady);
    EXPECT_TRUE(ControlsShown());
}

TEST_F(Battle, WithNoBombTheButtonLooksOffAndDoesNothingUntilOneIsAdded) {
    LevelsSystem::Data().LevelNumber = 2;
    Bombs() = 0;
    Enter(LevelState::BlueAimReady);
    BattleView* v = View();
    ASSERT_TRUE(ControlsShown());
    EXPECT_TRUE(v->ButtomBombOff->activeSelf());
    EXPECT_EQ(v->TextBomb->text, "0");
    // An empty stock makes the tap a complete no-op: no release, no active unit, no vibration, and
    // the controls stay up so that a bomb can still be added.
    Tap(v->ButtomBomb.get());
    EXPECT_TRUE(released.empty());
    EXPECT_FALSE(bombers[0]->IsActive);
    EXPECT_TRUE(haptics.empty());
    EXPECT_TRUE(ControlsShown());
    Tap(v->ButtomBombAdd.get());
    EXPECT_EQ(Bombs(), 1);
    EXPECT_EQ(v->TextBomb->text, "1");
    EXPECT_FALSE(v->ButtomBombOff->activeSelf());  // usable at once
    // Spends the bomb just added, taking the stock from 1 to 0, and leaves a single release on
    // record, which confirms that the earlier tap added none.
    Tap(v->ButtomBomb.get());
    EXPECT_EQ(released, std::vector<int>{1});
    EXPECT_EQ(Bombs(), 0);
}

TEST_F(Battle, UsingABombSendsEveryBombUnitForOneVolleyAndTheControlsWaitForTheNextTurn) {
    LevelsSystem::Data().LevelNumber = 2;
    Bombs() = 2;
    Enter(LevelState::BlueAimReady);
    BattleView* v = View();
    Tap(v->ButtomBomb.get());
    EXPECT_EQ(released, std::vector<int>{1});
    EXPECT_EQ(Bombs(), 1);  // exactly one
    EXPECT_EQ(haptics, std::vector<VibrationEnum>{VibrationEnum::NormalShort});
    for (UnitObject* u : bombers) {
        EXPECT_TRUE(u->IsActive);
        EXPECT_TRUE(u->gameObject().activeSelf());
    }
    EXPECT_FALSE(ControlsShown());
    Frames(3);  // still BlueAimReady: a deployed bomb keeps them hidden
    EXPECT_FALSE(ControlsShown());
    Enter(LevelState::BlueAimProgress);
    Enter(LevelState::BlueArrowsFlyEnd);
    // The units must stay active past the end of the blue volley. Putting them away sooner would
    // take them out of the attack they were sent for.
    EXPECT_TRUE(bombers[1]->IsActive);  // the army puts them away; this screen does in the red turn
    Enter(LevelState::RedAimProgress);
    for (UnitObject* u : bombers) {
        EXPECT_FALSE(u->IsActive);
        EXPECT_FALSE(u->gameObject().activeSelf());
    }
    Enter(LevelState::BlueAimReady);
    // The red turn also ends the deployed state. If it stayed set, the rule would answer nullopt
    // here and the controls would remain hidden.
    EXPECT_TRUE(ControlsShown());
    // Showing the controls again must not send a second bomb.
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(Battle, ACastleWithoutBombUnitsNeverShowsTheControlsAndKeepsItsStock) {
    blue->UnitsWithBomb.clear();
    LevelsSystem::Data().LevelNumber = 2;
    Bombs() = 2;
    Enter(LevelState::BlueAimReady);
    EXPECT_FALSE(ControlsShown());
    auto* screen = world.FindObjectOfType<BattleUILogic>();
    // Calls the action directly, past the hidden button, because it has to check for units itself
    // before it spends a bomb or vibrates.
    screen->ActivateUnitBomb();
    EXPECT_EQ(Bombs(), 2);
    EXPECT_TRUE(released.empty());
    EXPECT_TRUE(haptics.empty());
    // Goes through a red turn to show that the next blue turn does not bring the controls up
    // either.
    Enter(LevelState::RedAimProgress);
    Enter(LevelState::BlueAimReady);
    EXPECT_FALSE(ControlsShown());
}

TEST_F(Battle, BombUnitsDestroyedWithTheCastleCountAsNone) {
    LevelsSystem::Data().LevelNumber = 2;
    Bombs() = 1;
    // The castle's list is not cleared here, so its length alone cannot decide: entries whose unit
    // is destroyed must not count. After this loop the pointers in bombers must not be used.
    for (UnitObject* u : bombers) world.DestroyImmediate(&u->gameObject());
    Enter(LevelState::BlueAimReady);
    EXPECT_FALSE(ControlsShown());
    world.FindObjectOfType<BattleUILogic>()->ActivateUnitBomb();
    EXPECT_EQ(Bombs(), 1);
}

TEST_F(Battle, AMoneyChangeRefreshesTheBombCounter) {
    Enter(LevelState::BlueAimReady);
    Bombs() = 5;
    // No frame is run between the event and the check, so the event's handler has to refresh the
    // text itself.
    WalletSystem::Events().MoneyChanged.Raise();
    EXPECT_EQ(View()->TextBomb->text, "5");
}

// The untouched template must pass first, which shows that the two later errors come from the two
// resets. The same sink is used again and is still empty at that point.
TEST_F(Battle, TheViewCheckNamesEveryPartLeftUnset) {
    BattleView* v = BattleTemplate();
    engine::ErrorSink errors;
    ValidateViewParts(*v, errors);
    EXPECT_TRUE(errors.empty());
    v->TextBomb.Reset();
    v->ButtomBombAdd.Reset();
    ValidateViewParts(*v, errors);
    // Stops the test if the count is wrong, because both messages are read by index below. Their
    // order is fixed too: TextBomb is reported before ButtomBombAdd.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors.messages()[0].find("BattleView.TextBomb is not set"), std::string::npos) << errors.messages()[0];
    EXPECT_NE(errors.messages()[1].find("/ButtomBombAdd"), std::string::npos) << errors.messages()[1];
}
