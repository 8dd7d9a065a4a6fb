// The bonus claim: a bomb bonus pauses the game, the panel comes 1.5 s later, claiming resumes;
// one claim at a time.
#include "screens/bonus_ui_logic.h"
#include "test_screens_battle_world.h"

using namespace game;
using namespace kf_screens_test;

class Bonus : public BattleWorld {
protected:
    BonusRef* bomb = nullptr;
    BonusRef* other = nullptr;
    void SetUp() override {
        BonusTemplate();
        AddScreen<BonusUILogic>("BonusUI");
        bomb = Node(&red->gameObject(), "BombBonus")->AddComponent<BonusRef>();
        bomb->ID = 1;
        other = Node(&red->gameObject(), "OtherBonus")->AddComponent<BonusRef>();
        other->ID = 2;
        Frames(1);
    }
    std::vector<BonusView*> Views() const { return world.FindObjectsOfType<BonusView>(); }
    static void Take(BonusRef* b) { CastleSystem::Events().TakeBonus.Raise(b); }
};

TEST_F(Bonus, ABombBonusPausesAtOnceAndClaimingResumes) {
    Take(bomb);
    EXPECT_TRUE(Paused());
    Seconds(1.4);
    EXPECT_TRUE(Views().empty());
    // 1.4 + 0.15 = 1.55 s, just past the delay.
    Seconds(0.15);
    ASSERT_EQ(Views().size(), 1u);
    EXPECT_TRUE(Paused());
    Tap(Views()[0]->ButtonClaim.get());
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Views().empty());
    Seconds(2);
    EXPECT_TRUE(Views().empty());
}

TEST_F(Bonus, OtherBonusesNeitherPauseNorShowThePanel) {
    Take(other);
    // A null bonus must be ignored like one with a different ID.
    Take(nullptr);
    EXPECT_FALSE(Paused());
    Seconds(2);
    EXPECT_TRUE(Views().empty());
}

TEST_F(Bonus, BonusesTakenWhileAClaimIsUnderWayAddNoSecondPanel) {
    Take(bomb);
    Seconds(0.5);
    Take(bomb);  // waiting
    // 0.5 + 1.2 = 1.7 s after the first bonus. A claim of its own for the second would be due only
    // at 2.0 s, which the later 2 s wait covers.
    Seconds(1.2);
    ASSERT_EQ(Views().size(), 1u);
    BonusView* first = Views()[0];
    Take(bomb);  // shown
    Seconds(2);
    ASSERT_EQ(Views().size(), 1u);
    EXPECT_EQ(Views()[0], first);
    Tap(first->ButtonClaim.get());
    EXPECT_FALSE(Paused());
    Seconds(2);
    EXPECT_TRUE(Views().empty());  // nothing was queued behind it
    EXPECT_FALSE(Paused());
    Take(bomb);  // a later bonus gets its own claim
    Seconds(1.6);
    EXPECT_EQ(Views().size(), 1u);
    EXPECT_TRUE(Paused());
}

TEST_F(Bonus, WithoutAPanelTemplateTheGameIsNotLeftPaused) {
    // The pause is taken before the template is needed, so the missing panel shows up only after
    // the delay, and the pause has to be released there.
    bonusUI->View.Reset();
    Take(bomb);
    EXPECT_TRUE(Paused());
    Seconds(1.6);
    EXPECT_TRUE(Views().empty());
    EXPECT_FALSE(Paused());
}
