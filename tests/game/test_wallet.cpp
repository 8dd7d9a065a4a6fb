// The wallet: changes, the battle's money, and the stored whole money.
#include "test_game_flow_world.h"

using namespace game;
using kf_test::GameFlowWorld;

TEST_F(GameFlowWorld, ChangesMoveMoneyAndBattleMoneyAndAreAnnounced) {
    BuildScene();
    RunUntilLoaded();
    int announced = 0;
    WalletSystem::Events().MoneyChanged += [&] { ++announced; };
    // Only the battle's tally starts from zero. The wallet itself keeps its starting 30, so two
    // payments of 5 bring it to 40, and the later -45 takes it to -5.
    WalletSystem::Data().MoneyBattle = 0;  // the battle start
    WalletSystem::Events().MoneyChange.Raise(5);  // two red units of income 5 die in one frame
    WalletSystem::Events().MoneyChange.Raise(5);
    EXPECT_EQ(announced, 2);
    EXPECT_FLOAT_EQ(WalletSystem::Data().MoneyBattle, 10);
    EXPECT_FLOAT_EQ(WalletSystem::Data().Money, 40);
    WalletSystem::Events().MoneyChange.Raise(-45);  // the wallet refuses nothing
    EXPECT_FLOAT_EQ(WalletSystem::Data().Money, -5);
}

TEST_F(GameFlowWorld, AUnitDeathPaysItsKindsIncome) {
    BuildScene();
    auto preset = std::make_shared<UnitPreset>();
    preset->Income = 7;
    auto* unit = world.CreateObject("Unit")->AddComponent<UnitObject>();
    unit->Preset = preset;
    UnitsSystem::Events().UnitDeath.Raise(unit);
    // A death without a unit must neither crash nor pay: the tally stays at the 7 from the call
    // before.
    UnitsSystem::Events().UnitDeath.Raise(nullptr);  // nothing to pay
    EXPECT_FLOAT_EQ(WalletSystem::Data().MoneyBattle, 7);
}

TEST_F(GameFlowWorld, TheMoneyIsStoredAsItsWholePartTowardZero) {
    struct Case {
        float money;
        const char* stored;
    };
    // The negative case separates cutting off from rounding down: -3.7 is stored as -3, where
    // rounding down would give -4.
    const Case cases[] = {{57.9f, "{\"Money\":57}"}, {-3.7f, "{\"Money\":-3}"}, {0.99f, "{\"Money\":0}"}};
    BuildScene();
    RunUntilLoaded();
    for (const Case& c : cases) {
        WalletSystem::Data().Money = c.money;
        StoreSystem::Events().StoreDataSave.Raise();
        EXPECT_EQ(prefs().Get("wallet_data").value_or(""), c.stored);
    }
}

TEST_F(GameFlowWorld, ClearSavedDataGivesThirtyWhateverWasStored) {
    // The stored 500 is in place before the scene is built, so a normal load would find it; the
    // flag has to win over it.
    ASSERT_TRUE(prefs().Set("wallet_data", "{\"Money\":500}"));
    wallet->ClearSavedData = true;
    BuildScene();
    Frames(1);
    EXPECT_FLOAT_EQ(WalletSystem::Data().Money, 30);
}

TEST_F(GameFlowWorld, TheWalletAsksForItsDisplayBeforeTheFirstFrame) {
    int shown = 0;
    // The logic is held back until the listener is attached. Adding it raises nothing yet; the
    // request comes with the first frame, and once only.
    BuildScene(false);
    WalletUISystem::Events().Show += [&] { ++shown; };
    AddLogic();
    EXPECT_EQ(shown, 0);
    Frames(1);
    EXPECT_EQ(shown, 1);
}
