// The merge screen: shown in BlueMerge only; buying checks the present and pays only for a
// placed group at the counter's price; the off overlays; start; the castle progress bar; the
// settings panel.
#include "screens/merge_ui_logic.h"
#include "test_screens_world.h"

using namespace game;
using namespace kf_screens_test;

class MergeScreen : public ScreensWorld {
protected:
    MergeUILogic* screen = nullptr;
    int levelStarts = 0;

    void SetUp() override {
        MergeTemplate();
        StandInArmy();
        // The wallet as WalletLogic applies a change.
        WalletSystem::Events().MoneyChange += [](float d) {
            WalletSystem::Data().Money += d;
            WalletSystem::Data().MoneyBattle += d;
            // Raised last, so listeners read the amounts already changed.
            WalletSystem::Events().MoneyChanged.Raise();
        };
        LevelsSystem::Events().LevelStart += [this] { ++levelStarts; };
        screen = AddScreen<MergeUILogic>("MergeUI");
    }
    MergeView* View() const { return world.FindObjectOfType<MergeView>(); }
    MergeView* Shown(float money) {
        // Set without raising MoneyChanged, so the view has to read the wallet when it opens.
        WalletSystem::Data().Money = money;
        SetState(LevelState::BlueMerge);
        Frames(1);
        return View();
    }
    static int Archers() { return LevelsSystem::Data().BlueArcherCounter; }
    static float Money() { return WalletSystem::Data().Money; }
};

TEST_F(MergeScreen, ShownInTheMergeStateOnly) {
    Frames(2);
    EXPECT_EQ(View(), nullptr);
    MergeView* v = Shown(30);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->TextUnitMoney->text, "20");
    SetState(LevelState::BlueAimReady);
    Frames(1);
    EXPECT_EQ(View(), nullptr);
    SetState(LevelState::BlueMerge);
    Frames(1);
    EXPECT_NE(View(), nullptr);  // a new view for every showing
}

TEST_F(MergeScreen, BuyingNeedsThePriceAndPaysOnlyForAPlacedGroup) {
    MergeView* v = Shown(19);
    EXPECT_TRUE(v->ButtonAddUnitOff->activeSelf());
    // The click reaches the button despite the active overlay, so the purchase itself must refuse:
    // 19 is one short of 20.
    v->ButtonAddUnit->Click();
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(Archers(), 0);
    EXPECT_FLOAT_EQ(Money(), 19);

    WalletSystem::Data().Money = 20;
    // The money was assigned directly, so the event has to be raised by hand to get the buttons
    // re-read. That happens after a short delay, hence the frames that follow.
    WalletSystem::Events().MoneyChanged.Raise();
    Frames(2);
    EXPECT_FALSE(v->ButtonAddUnitOff->activeSelf());
    v->ButtonAddUnit->Click();
    EXPECT_EQ(placed, std::vector<int>{1});
    EXPECT_EQ(Archers(), 1);
    EXPECT_FLOAT_EQ(Money(), 0);
    EXPECT_EQ(haptics, std::vector<VibrationEnum>{VibrationEnum::NormalShort});
    Frames(2);  // 0.01 s
    // The counter is now 1, so the next price is 28, and with 0 left the overlay returns.
    EXPECT_EQ(v->TextUnitMoney->text, "28");
    EXPECT_TRUE(v->ButtonAddUnitOff->activeSelf());
}

TEST_F(MergeScreen, TwoQuickTapsPayTheCountersPriceEachTime) {
    MergeView* v = Shown(50);
    v->ButtonAddUnit->Click();
    v->ButtonAddUnit->Click();  // before the buttons are re-read
    EXPECT_EQ(placed, (std::vector<int>{1, 1}));
    EXPECT_EQ(Archers(), 2);
    // The second tap pays 28 although the label has not been refreshed yet. Charging the old 20
    // twice would leave 10 instead of 2.
    EXPECT_FLOAT_EQ(Money(), 50 - 20 - 28);
    v->ButtonAddUnit->Click();  // 39 is more than is left
    EXPECT_EQ(Archers(), 2);
    EXPECT_FLOAT_EQ(Money(), 2);
}

TEST_F(MergeScreen, TwoQuickTapsOnTheLastFreeRoomPayOnce) {
    freeRooms = 1;
    MergeView* v = Shown(500);
    v->ButtonAddBallista->Click();
    // The button still looks enabled, but the only room is taken, so the room check must be made
    // again on each click. One payment of 20 leaves 480.
    v->ButtonAddBallista->Click();
    EXPECT_EQ(placed, std::vector<int>{41});
    EXPECT_EQ(LevelsSystem::Data().BlueBallistaCounter, 1);
    EXPECT_FLOAT_EQ(Money(), 480);
}

TEST_F(MergeScreen, ABuyThatPlacesNothingCostsNothing) {
    // A count that says a room is free while no room takes the group.
    UnitsSystem::Events().GetFreeTowers += [] { return 3; };
    freeRooms = 0;
    MergeView* v = Shown(500);
    v->ButtonAddUnit->Click();
    // The money and the reported room both allow the purchase, so only the result of the placement
    // can stop the counter, the payment and the vibration.
    EXPECT_EQ(Archers(), 0);
    EXPECT_FLOAT_EQ(Money(), 500);
    EXPECT_TRUE(haptics.empty());
}

TEST_F(MergeScreen, NoFreeRoomTurnsBothButtonsOffUntilAMergeFreesOne) {
    freeRooms = 0;
    // 1000 covers both prices, so the overlays can only come from the lack of rooms.
    MergeView* v = Shown(1000);
    EXPECT_TRUE(v->ButtonAddUnitOff->activeSelf());
    EXPECT_TRUE(v->ButtonAddBallistaOff->activeSelf());
    v->ButtonAddUnit->Click();
    EXPECT_TRUE(placed.empty());
    freeRooms = 1;
    // The payload is null, so the refresh must count the rooms anew and not rely on the merged
    // group.
    MergeSystem::Events().MergeComplete.Raise(nullptr);
    Frames(2);
    EXPECT_FALSE(v->ButtonAddUnitOff->activeSelf());
    EXPECT_FALSE(v->ButtonAddBallistaOff->activeSelf());
}

TEST_F(MergeScreen, TheBuyButtonWorksThroughTheRealPointer) {
    MergeView* v = Shown(30);
    Tap(v->ButtonAddUnit.get());
    EXPECT_EQ(Archers(), 1);
    EXPECT_FLOAT_EQ(Money(), 10);
}

TEST_F(MergeScreen, StartBeginsTheBattleOnce) {
    MergeView* v = Shown(30);
    // As if 40 had been spent while merging; starting must bring the battle's sum back to 0.
    WalletSystem::Data().MoneyBattle = -40;
    v->ButtonStart->Click();
    // The view is removed only on the next frame, so this second click still reaches a live button
    // and must not raise LevelStart again.
    v->ButtonStart->Click();  // the state has moved on: nothing more
    EXPECT_EQ(level->State.get(), LevelState::BlueShowRedCastle);
    EXPECT_EQ(levelStarts, 1);
    EXPECT_FLOAT_EQ(WalletSystem::Data().MoneyBattle, 0);
    Frames(1);
    EXPECT_EQ(View(), nullptr);
}

TEST_F(MergeScreen, TheProgressBarShowsInsideARunOnly) {
    auto a = std::make_shared<CastlePreset>(), b = std::make_shared<CastlePreset>(), c = std::make_shared<CastlePreset>();
    // Equal pointers form a run: three of a, two of b, one c. Index 1 is 1 of 3 steps, 33%, and
    // index 4 is 1 of 2, 50%. Indexes 0 and 3 begin a run, 5 is the last castle and 9 lies past
    // the list, so the bar stays hidden.
    levels->BlueCastles = {a, a, a, b, b, c};
    const std::pair<int, const char*> cases[] = {{0, nullptr}, {1, "33%"}, {2, "66%"}, {3, nullptr},
                                                 {4, "50%"},   {5, nullptr}, {9, nullptr}};
    for (const auto& [index, text] : cases) {
        LevelsSystem::Data().BlueCastleIndex = index;
        // Leaving the merge state closes the old view, so each case gets a new one that reads the
        // new index.
        SetState(LevelState::None);
        Frames(1);
        MergeView* v = Shown(30);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->PanelProgress->activeSelf(), text != nullptr) << "index " << index;
        if (text) {
            EXPECT_EQ(v->TextProgress->text, text);
            // stof stops at the percent sign, so "33%" gives 0.33: the bar follows the truncated
            // percentage, not the exact third.
            EXPECT_NEAR(v->CastleProgress->value(), std::stof(text) / 100, 1e-6);
        }
    }
}

TEST_F(MergeScreen, TheSettingsPanelSwitchesSoundAndVibrationAtOnce) {
    MergeView* v = Shown(30);
    EXPECT_FALSE(v->PanelSetup->activeSelf());
    Tap(v->ButtonSetup.get());
    ASSERT_TRUE(v->PanelSetup->activeSelf());
    EXPECT_EQ(v->TextSound->text, "ON");
    Tap(v->ButtonSound.get());
    EXPECT_FLOAT_EQ(SoundSystem::Data().CurrentSoundVolume, 0);
    EXPECT_EQ(v->TextSound->text, "OFF");
    EXPECT_TRUE(v->SoundOff->activeSelf());
    Tap(v->ButtonVibration.get());
    EXPECT_FLOAT_EQ(VibrationSystem::Data().CurrentVibrationVolume, 0);
    EXPECT_EQ(v->TextVibration->text, "OFF");
    // SoundOff is showing now, so this tap also proves that the overlay does not block the button.
    Tap(v->ButtonSound.get());
    EXPECT_FLOAT_EQ(SoundSystem::Data().CurrentSoundVolume, 1);
    EXPECT_EQ(v->TextSound->text, "ON");
    Tap(v->ButtonSetupClose.get());
    EXPECT_FALSE(v->PanelSetup->activeSelf());
}
