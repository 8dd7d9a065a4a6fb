// The wallet display: the money text (ignored before the view exists), the panel that follows
// the merge state, and income labels that track their point and retire one a frame.
#include "screens/wallet_ui_logic.h"
#include "test_screens_world.h"

using namespace game;
using namespace kf_screens_test;

// Drives the wallet screen as the game does: raises events, sets the level state, steps frames,
// then reads the resulting view, labels and coins. This fixture authors the view template before
// it adds the screen, and a test gets a view only by raising Show. Plain tests of the rules for
// joining, counting and coin paths need no world. The tuned fixture further down then turns
// merging and counting on, so the same events give summed labels and a money text that moves over
// several frames.
class WalletDisplay : public ScreensWorld {
protected:
    WalletUILogic* screen = nullptr;
    void SetUp() override {
        WalletTemplate();
        screen = AddScreen<WalletUILogic>("WalletUI");
    }
    WalletView* View() const { return world.FindObjectOfType<WalletView>(); }
    // Keeps only labels active in the hierarchy, so the hidden label template inside the view is
    // not counted as an income.
    std::vector<FlyInfoView*> Labels() const {
        std::vector<FlyInfoView*> out;
        for (FlyInfoView* f : world.FindObjectsOfType<FlyInfoView>())
            if (f->gameObject().activeInHierarchy()) out.push_back(f);
        return out;
    }
};

// None of the three early events may create a view or queue a label. The 55 still appears after
// Show because the text is filled from the wallet data, not from the missed event.
TEST_F(WalletDisplay, UpdatesBeforeTheViewExistsAreIgnored) {
    WalletSystem::Data().Money = 55;
    WalletSystem::Events().MoneyChanged.Raise();
    LevelsSystem::Events().LevelLoaded.Raise();
    WalletSystem::Events().MoneyFly.Raise(5, {0, 0, 0});
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(screen->LabelCount(), 0u);
    WalletUISystem::Events().Show.Raise();
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->TextMoney->text, "55");
    EXPECT_FALSE(View()->FlyInfoView->gameObject().activeSelf());  // the label template stays hidden
}

TEST_F(WalletDisplay, TheMoneyTextFollowsEveryChangeAndLoad) {
    WalletUISystem::Events().Show.Raise();
    // Large amounts are shortened without rounding up: 1250 is 1.25 thousand and reads 1.2K,
    // 12345678 reads 12M.
    const std::pair<float, const char*> steps[] = {{30, "30"}, {1250, "1.2K"}, {12345678, "12M"}};
    for (const auto& [money, text] : steps) {
        WalletSystem::Data().Money = money;
        WalletSystem::Events().MoneyChanged.Raise();
        EXPECT_EQ(View()->TextMoney->text, text);
    }
    // No MoneyChanged follows here, so the new text can come only from LevelLoaded. The fraction
    // of 999.4 is dropped.
    WalletSystem::Data().Money = 999.4f;
    LevelsSystem::Events().LevelLoaded.Raise();
    EXPECT_EQ(View()->TextMoney->text, "999");
}

TEST_F(WalletDisplay, ThePanelShowsInTheMergeStateButLabelsInAny) {
    WalletUISystem::Events().Show.Raise();
    SetState(LevelState::BlueMerge);
    Frames(1);
    EXPECT_TRUE(View()->PanelWallet->activeSelf());
    SetState(LevelState::RedAimReady);
    // Raised after the state has left the merge: the label must appear even though the next frame
    // hides the panel.
    WalletSystem::Events().MoneyFly.Raise(5, {-18, 4, 0});
    Frames(1);
    EXPECT_FALSE(View()->PanelWallet->activeSelf());
    ASSERT_EQ(Labels().size(), 1u);
    EXPECT_EQ(Labels()[0]->Text->text, "+5");
}

TEST_F(WalletDisplay, ALabelTracksItsPointOnScreen) {
    WalletUISystem::Events().Show.Raise();
    const Vec3 point{-18, 4, 0};
    WalletSystem::Events().MoneyFly.Raise(7, point);
    FlyInfoView* label = Labels().at(0);
    EXPECT_LT(label->transform().position().y, -1500);  // off screen until placed
    Frames(1);
    const Vec3 v = camera->WorldToViewportPoint(point);
    // Turns a viewport point (0 to 1) into canvas units measured from the centre of a 1080 by 1920
    // screen: 0.5 across gives 0, 1 across gives 540, and 0.25 up gives 480 - 960 = -480.
    const Vec2 expected{v.x * 1080 - 540, v.y * 1920 - 960};
    EXPECT_NEAR(label->LabelNode->anchoredPosition.x, expected.x, 0.01f);
    EXPECT_NEAR(label->LabelNode->anchoredPosition.y, expected.y, 0.01f);
}

TEST_F(WalletDisplay, FadedLabelsRetireOneAFrame) {
    WalletUISystem::Events().Show.Raise();
    WalletSystem::Events().MoneyFly.Raise(5, {-18, 4, 0});
    WalletSystem::Events().MoneyFly.Raise(9, {-16, 4, 0});
    Frames(1);
    EXPECT_EQ(screen->LabelCount(), 2u);
    for (FlyInfoView* l : Labels()) {
        // The animator is switched off first, otherwise it could write its own alpha over the 0
        // set by hand on the next line.
        l->GetComponent<AnimatorUIAlpha>()->enabled = false;  // both faded out at once
        l->FadeGroup->alpha = 0;
    }
    // Both labels are already at alpha 0, yet each frame may take away just one: 2, then 1, then
    // 0.
    Frames(1);
    EXPECT_EQ(screen->LabelCount(), 1u);
    Frames(1);
    EXPECT_EQ(screen->LabelCount(), 0u);
    EXPECT_TRUE(Labels().empty());
}

TEST_F(WalletDisplay, ALabelFadesOutByItsOwnAnimation) {
    WalletUISystem::Events().Show.Raise();
    WalletSystem::Events().MoneyFly.Raise(5, {-18, 4, 0});
    // At 0.3 s the fade is still running; the next wait brings the total to 0.7 s, past its end.
    Seconds(0.3);
    EXPECT_EQ(screen->LabelCount(), 1u);
    Seconds(0.4);  // the template's fade lasts 0.5 s
    EXPECT_EQ(screen->LabelCount(), 0u);
}

// ---------------------------------------------------------------- the rules of the display

#include "screens/wallet_ui_rules.h"

TEST(WalletDisplayRules, ANewAmountJoinsTheNearestYoungLabelOfItsPlace) {
    // Each spot is a position and the time its label was made. The expected result is an index
    // into this list, or -1 for a label of its own.
    const std::vector<FlyLabelSpot> labels = {
        {{0, 0, 0}, 10.0},    // 0: the room's label, made at 10 s
        {{1.5f, 0, 0}, 10.2},  // 1: a second room's label near it
        {{30, 0, 0}, 10.0},   // 2: far away
    };
    struct Case {
        const char* what;
        Vec3 point;
        double now;
        float radius, seconds;
        int expected;
    };
    // A label can be joined while it is both nearer than the radius and younger than the window.
    // At x = 1.2 label 0 is 1.2 away and label 1 only 0.3, so 1 wins. At 10.85 s label 0 is 0.85 s
    // old and out, while label 1 is 0.65 s old and takes the amount although it is farther off.
    // The point at x = 2.5 lies exactly 1.0 from label 1, and a radius of 1.0 does not reach it.
    const Case cases[] = {
        {"same room, young", {0.3f, 0, 0}, 10.3, 2.5f, 0.8f, 0},
        {"nearest of two within reach", {1.2f, 0, 0}, 10.3, 2.5f, 0.8f, 1},
        {"too far from all", {10, 0, 0}, 10.3, 2.5f, 0.8f, -1},
        {"the room's label has aged out, the other has not", {0.3f, 0, 0}, 10.85, 2.5f, 0.8f, 1},
        {"both aged out", {0.3f, 0, 0}, 11.5, 2.5f, 0.8f, -1},
        {"exactly at the reach is out", {2.5f, 0, 0}, 10.0, 1.0f, 0.8f, -1},
        {"no radius: never joins", {0, 0, 0}, 10.0, 0, 0.8f, -1},
        {"no window: never joins", {0, 0, 0}, 10.0, 2.5f, 0, -1},
        {"a far label far away", {30.5f, 0, 0}, 10.1, 2.5f, 0.8f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(JoiningLabel(labels, c.point, c.now, c.radius, c.seconds), c.expected);
    }
    // With no labels at all the answer is also -1, so the first income needs no special case.
    EXPECT_EQ(JoiningLabel({}, {0, 0, 0}, 0, 2.5f, 0.8f), -1);
}

TEST(WalletDisplayRules, TheShownMoneyCountsAndLandsOnTheAmount) {
    struct Case {
        const char* what;
        float shown, target, seconds, dt;
        float expected;
    };
    // A purchase from 30 to 10 in half a second: 40 a second.
    const Case cases[] = {
        {"counts down a share of the way", 30, 10, 0.5f, 0.1f, 26},
        {"lands exactly, never past", 30, 10, 0.5f, 0.6f, 10},
        {"counts up", 10, 30, 0.5f, 0.25f, 20},
        {"no count time: at once", 30, 10, 0, 0.016f, 10},
        {"already there", 10, 10, 0.5f, 0.1f, 10},
        {"no time passed", 30, 10, 0.5f, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The speed comes from the whole gap and the step is capped at the target. From 30 to 10,
        // 0.1 s at 40 a second takes off 4 and gives 26; 0.6 s would take off 24 and reach 6, so
        // it stops at 10.
        const float speed = CountSpeed(c.shown, c.target, c.seconds);
        EXPECT_NEAR(CountStep(c.shown, c.target, speed, c.dt), c.expected, 1e-4f);
    }
    // Step by step it arrives in the given time whatever the gap.
    for (float gap : {1.0f, 20.0f, 5000.0f}) {
        float shown = 0;
        // Fixed once before the loop: taken anew from the shrinking gap, the count would slow down
        // as it nears the amount and miss its time.
        const float speed = CountSpeed(0, gap, 0.5f);
        int frames = 0;
        // The exact comparison can end the loop only because the last step lands on the amount
        // itself; the cap of 1000 keeps a failure from hanging the test.
        while (shown != gap && frames < 1000) {
            shown = CountStep(shown, gap, speed, 1.0f / 60);
            ++frames;
        }
        EXPECT_EQ(shown, gap);
        // Half a second at 60 frames a second is 30 steps; one more or less allows for float
        // rounding.
        EXPECT_NEAR(frames, 30, 1) << gap;
    }
}

TEST(WalletDisplayRules, ACoinSetsOffAtTheKillAndLandsOnTheWallet) {
    const Vec3 from{100, -200, 0}, to{-400, 800, 0};
    EXPECT_TRUE(Approx(CoinPoint(from, to, 0, 0.2f), from));
    EXPECT_TRUE(Approx(CoinPoint(from, to, 1, 0.2f), to));
    EXPECT_TRUE(Approx(CoinPoint(from, to, 3, 0.2f), to)) << "clamped past the end";
    EXPECT_TRUE(Approx(CoinPoint(from, to, -1, 0.2f), from)) << "a coin waiting to leave stays at the kill";
    // Bowed to opposite sides by opposite bows, straight without one.
    const Vec3 straight = CoinPoint(from, to, 0.5f, 0);
    const Vec3 left = CoinPoint(from, to, 0.5f, 0.2f), right = CoinPoint(from, to, 0.5f, -0.2f);
    // Opposite bows must mirror each other, so their average falls back on the straight midpoint,
    // here (-150, 300).
    EXPECT_LT(((left + right) * 0.5f - straight).Length(), 1e-3f);
    EXPECT_GT((left - straight).Length(), 50);
}

// ---------------------------------------------------------------- the display as tuned

class WalletDisplayTuned : public WalletDisplay {
protected:
    // Sets the reach for joining a label to 2.5 units, its window to 0.8 s and the money count to
    // 0.5 s. The tests on the base fixture run without these values and expect the text to change
    // at once.
    void SetUp() override {
        WalletDisplay::SetUp();
        walletUI->MergeRadius = 2.5f;
        walletUI->MergeSeconds = 0.8f;
        walletUI->CountSeconds = 0.5f;
    }
};

TEST_F(WalletDisplayTuned, KillsInOneRoomReadAsOneSum) {
    WalletUISystem::Events().Show.Raise();
    // Three kills in one room in one frame, one in another room.
    WalletSystem::Events().MoneyFly.Raise(4, {18, 4, 0});
    // This point is 0.8 from the first kill and the next about 0.7, both within 2.5, so the three
    // make 4 + 4 + 4 = 12. The kill at x = 24 is more than 5 away from them and keeps its own
    // label.
    WalletSystem::Events().MoneyFly.Raise(4, {18.8f, 4, 0});
    WalletSystem::Events().MoneyFly.Raise(4, {17.5f, 4.5f, 0});
    WalletSystem::Events().MoneyFly.Raise(6, {24, 4, 0});
    Frames(1);
    ASSERT_EQ(screen->LabelCount(), 2u);
    std::vector<std::string> texts;
    for (FlyInfoView* l : Labels()) texts.push_back(l->Text->text);
    // Sorted so the test does not depend on the order in which labels are found; as strings, "+12"
    // comes before "+6".
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"+12", "+6"}));
    // A kill in the same room after the window starts a label of its own.
    Seconds(0.9);
    // 0.9 s is past the 0.8 s window, so this must read "+4" and not raise the old sum to "+16".
    WalletSystem::Events().MoneyFly.Raise(4, {18, 4, 0});
    Frames(1);
    bool fresh = false;
    for (FlyInfoView* l : Labels()) fresh = fresh || l->Text->text == "+4";
    EXPECT_TRUE(fresh);
}

TEST_F(WalletDisplayTuned, TheMoneyCountsWhileThePanelShowsAndHoldsWhileHidden) {
    WalletSystem::Data().Money = 30;
    WalletUISystem::Events().Show.Raise();
    EXPECT_EQ(View()->TextMoney->text, "30") << "the first amount is shown at once";
    SetState(LevelState::BlueMerge);
    WalletSystem::Data().Money = 10;
    WalletSystem::Events().MoneyChanged.Raise();
    EXPECT_EQ(View()->TextMoney->text, "30") << "a purchase is counted down, not jumped";
    // Half of the count time, so the shown amount is somewhere near 20; the strict bounds prove it
    // is between the two without tying the test to a frame.
    Seconds(0.25);
    EXPECT_GT(screen->ShownMoney(), 10);
    EXPECT_LT(screen->ShownMoney(), 30);
    Seconds(0.3);
    EXPECT_EQ(View()->TextMoney->text, "10");

    // Money earned in battle is counted once the panel shows again.
    SetState(LevelState::BlueArrowsFly);
    WalletSystem::Data().Money = 25;
    WalletSystem::Events().MoneyChanged.Raise();
    Seconds(1);
    // A full second is twice the count time, so an unchanged 10 shows that the count waits for the
    // panel and does not merely lag.
    EXPECT_EQ(screen->ShownMoney(), 10);
    SetState(LevelState::BlueMerge);
    Seconds(0.6);
    EXPECT_EQ(View()->TextMoney->text, "25");
}

TEST_F(WalletDisplayTuned, CoinsOfAKillFlyOneAfterAnotherToTheWalletAndAreGone) {
    // The coin nodes are added to the template before Show, so that the view made from it has
    // them.
    WalletView* tmpl = walletUI->View.get();
    GameObject* root = &tmpl->gameObject();
    tmpl->CoinFly = UiNode(root, "CoinFly", {}, {40, 40})->GetComponent<engine::RectTransform>();
    tmpl->WalletCoin = UiNode(tmpl->PanelWallet.get(), "Coin", {}, {40, 40})->GetComponent<engine::RectTransform>();
    // Three coins leave 0.1 s apart and fly 0.5 s each, so the last one lands 0.7 s after the
    // first sets off.
    walletUI->CoinsMax = 3;
    walletUI->CoinSeconds = 0.5f;
    walletUI->CoinGap = 0.1f;
    WalletUISystem::Events().Show.Raise();
    EXPECT_FALSE(View()->CoinFly->gameObject().activeSelf()) << "the template stays hidden";
    WalletSystem::Events().MoneyFly.Raise(7, {-18, 4, 0});
    // CoinCount includes coins still waiting to leave, which is why it is 3 before any can be
    // seen.
    EXPECT_EQ(screen->CoinCount(), 3u) << "no more than CoinsMax for a rich kill";
    auto flying = [&] {
        // Coins are found by the name of their template node, so renaming that node breaks this
        // search; the active check leaves out the template and the waiting coins.
        std::vector<engine::RectTransform*> out;
        for (engine::RectTransform* r : world.FindObjectsOfType<engine::RectTransform>())
            if (r->gameObject().name == "CoinFly" && r->gameObject().activeInHierarchy()) out.push_back(r);
        return out;
    };
    Frames(1);
    EXPECT_TRUE(flying().empty()) << "the label shows first";
    Seconds(0.1);
    EXPECT_EQ(flying().size(), 1u) << "the others wait their turn, hidden";
    const Vec3 target = View()->WalletCoin->worldPosition();
    // Kept across the next wait to follow one coin; it is last used about 0.3 s in, before its 0.5
    // s flight can end.
    engine::RectTransform* first = flying()[0];
    const float startGap = (first->worldPosition() - target).Length();
    Seconds(0.2);
    EXPECT_EQ(flying().size(), 3u);
    EXPECT_LT((first->worldPosition() - target).Length(), startGap * 0.8f) << "on its way to the wallet";
    // Brings the time since the income to about 0.8 s, enough for the last coin to land.
    Seconds(0.5);
    EXPECT_EQ(screen->CoinCount(), 0u);
    Frames(1);
    EXPECT_TRUE(flying().empty());
    // An income of 0 sends no coins.
    WalletSystem::Events().MoneyFly.Raise(0, {-18, 4, 0});
    EXPECT_EQ(screen->CoinCount(), 0u);
}
