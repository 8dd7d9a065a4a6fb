// The battle menu: the pause button opens it only in a battle the game does not hold already;
// it holds the pause against a claim panel closed beneath it, closes itself when the battle
// ends under it, and its retry drops a claim under way, gives back the battle's coins and
// bombs, and reloads the level.
#include "screens/battle_ui_logic.h"
#include "screens/bonus_ui_logic.h"
#include "screens/pause_ui_logic.h"
#include "economy/wallet_system.h"
#include "test_screens_battle_world.h"

using namespace game;
using namespace kf_screens_test;

class Pause : public BattleWorld {
protected:
    BonusRef* bomb = nullptr;
    int restarts = 0;
    void SetUp() override {
        BattleTemplate();
        BonusTemplate();
        PauseTemplate();
        AddScreen<BattleUILogic>("BattleUI");
        AddScreen<PauseUILogic>("PauseUI");
        AddScreen<BonusUILogic>("BonusUI");
        Armies(10, 10, 12, 12);
        LevelsSystem::Data().LevelNumber = 3;
        bomb = Node(&red->gameObject(), "BombBonus")->AddComponent<BonusRef>();
        bomb->ID = 1;
        LevelsSystem::Events().LevelRestart += [this] { ++restarts; };
        Frames(1);
    }
    PauseView* Menu() const { return world.FindObjectOfType<PauseView>(); }
    BattleView* Hud() const { return world.FindObjectOfType<BattleView>(); }
    BonusView* Claim() const { return world.FindObjectOfType<BonusView>(); }
    void Enter(LevelState s) {
        SetState(s);
        Frames(1);
    }
    // The battle screen comes up at the first blue aiming turn and stays through the battle.
    void InBattle(LevelState s) {
        Enter(LevelState::BlueAimReady);
        Enter(s);
    }
    void OpenMenu() {
        ASSERT_NE(Hud(), nullptr);
        Tap(Hud()->ButtonPause.get());
    }
};

TEST_F(Pause, TheButtonOpensTheMenuOnlyInABattleTheGameDoesNotHoldAlready) {
    Enter(LevelState::BlueAimReady);
    OpenMenu();
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Menu()->TextLevel->text, "LEVEL 3");
    EXPECT_EQ(Hud()->TextLevel->text, "LEVEL 3");
    Tap(Menu()->ButtonResume.get());
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_FALSE(Paused());

    // A claim holds the game: no menu that could release it.
    GameSystem::Data().GamePause = true;
    OpenMenu();
    EXPECT_EQ(Menu(), nullptr);
    GameSystem::Data().GamePause = false;

    // A finished battle has no menu, and its button is gone.
    Enter(LevelState::BattleComplete);
    EXPECT_FALSE(Hud()->ButtonPause->gameObject().activeSelf());
    PauseUISystem::Events().Show.Raise();
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_FALSE(Paused());
}

TEST_F(Pause, TheMenuHoldsThePauseAgainstAClaimClosedBeneathIt) {
    InBattle(LevelState::BlueArrowsFly);
    OpenMenu();
    CastleSystem::Events().TakeBonus.Raise(bomb);  // a bolt still in flight takes a bomb
    Seconds(BonusUILogic::kShowDelay + 0.1);
    ASSERT_NE(Claim(), nullptr);
    Tap(Claim()->ButtonClaim.get());
    EXPECT_EQ(Claim(), nullptr);
    EXPECT_TRUE(Paused()) << "the battle must not run behind the menu";
    ASSERT_NE(Menu(), nullptr);
    Tap(Menu()->ButtonResume.get());
    EXPECT_FALSE(Paused());
}

TEST_F(Pause, ABattleThatEndsUnderTheMenuClosesIt) {
    InBattle(LevelState::RedArrowsFly);
    OpenMenu();
    ASSERT_NE(Menu(), nullptr);
    Enter(LevelState::BattleComplete);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_FALSE(Paused()) << "the result screen comes up on a running game";
}

TEST_F(Pause, ARetryGivesBackTheBattleAndReloadsTheLevel) {
    Bombs() = 2;
    WalletSystem::Data().Money = 30;
    WalletSystem::Data().MoneyBattle = 0;
    LevelsSystem::Events().LevelStart.Raise();  // the start button's raise
    Enter(LevelState::BlueAimReady);
    Tap(Hud()->ButtomBombAdd.get());  // a free bomb: 3
    Bombs() -= 1;                     // one used: 2
    WalletSystem::Events().MoneyChange.Raise(8);  // two kills' coins: 38
    Enter(LevelState::BlueArrowsFly);
    OpenMenu();
    CastleSystem::Events().TakeBonus.Raise(bomb);  // a claim under way at the retry
    Bombs() += 1;                                  // the bonus found: 3
    ASSERT_NE(Menu(), nullptr);
    Tap(Menu()->ButtonRetry.get());
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(WalletSystem::Data().Money, 30) << "the kills' coins taken back";
    EXPECT_EQ(WalletSystem::Data().MoneyBattle, 0);
    EXPECT_EQ(Bombs(), 3) << "the 2 at the start and the free one";
    // The reload is under way (the game flow loads the level); the dropped claim never shows.
    EXPECT_NE(level->State.get(), LevelState::BlueArrowsFly);
    SetState(LevelState::BlueMerge);
    Seconds(BonusUILogic::kShowDelay + 0.5);
    EXPECT_EQ(Claim(), nullptr);
}
