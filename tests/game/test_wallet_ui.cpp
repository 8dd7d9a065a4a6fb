// The wallet display: the money text (ignored before the view exists), the panel that follows
// the merge state, and income labels that track their point and retire one a frame.
#include "screens/wallet_ui_logic.h"
#include "test_screens_world.h"

using namespace game;
using namespace kf_screens_test;

// The tests raise wallet, level and state events, then read back what the screen put into its
// view. SetUp calls WalletTemplate before adding the screen, but the view appears only after Show
// is raised, so View() returns null until then. Money text is checked straight after an event,
// while panel visibility and label placement are read after a frame has run.
class WalletDisplay : public ScreensWorld {
protected:
    WalletUILogic* screen = nullptr;
    void SetUp() override {
        WalletTemplate();
        screen = AddScreen<WalletUILogic>("WalletUI");
    }
    WalletView* View() const { return world.FindObjectOfType<WalletView>(); }
    // The activeInHierarchy filter leaves out the hidden label template, so the list holds just
    // the labels on display.
    std::vector<FlyInfoView*> Labels() const {
        std::vector<FlyInfoView*> out;
        for (FlyInfoView* f : world.FindObjectsOfType<FlyInfoView>())
            if (f->gameObject().activeInHierarchy()) out.push_back(f);
        return out;
    }
};

TEST_F(WalletDisplay, UpdatesBeforeTheViewExistsAreIgnored) {
    WalletSystem::Data().Money = 55;
    WalletSystem::Events().MoneyChanged.Raise();
    LevelsSystem::Events().LevelLoaded.Raise();
    WalletSystem::Events().MoneyFly.Raise(5, {0, 0, 0});
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(screen->LabelCount(), 0u);
    WalletUISystem::Events().Show.Raise();
    ASSERT_NE(View(), nullptr);
    // No money event follows Show, so the 55 has to come from the wallet data as the view is set
    // up.
    EXPECT_EQ(View()->TextMoney->text, "55");
    EXPECT_FALSE(View()->FlyInfoView->gameObject().activeSelf());  // the label template stays hidden
}

TEST_F(WalletDisplay, TheMoneyTextFollowsEveryChangeAndLoad) {
    WalletUISystem::Events().Show.Raise();
    // 1250 is 1.25 thousand and keeps one decimal, while 12345678 is 12.3 million and keeps none.
    const std::pair<float, const char*> steps[] = {{30, "30"}, {1250, "1.2K"}, {12345678, "12M"}};
    for (const auto& [money, text] : steps) {
        WalletSystem::Data().Money = money;
        WalletSystem::Events().MoneyChanged.Raise();
        EXPECT_EQ(View()->TextMoney->text, text);
    }
    WalletSystem::Data().Money = 999.4f;
    // MoneyChanged is not raised here, so the load alone must refresh the text.
    LevelsSystem::Events().LevelLoaded.Raise();
    EXPECT_EQ(View()->TextMoney->text, "999");
}

TEST_F(WalletDisplay, ThePanelShowsInTheMergeStateButLabelsInAny) {
    WalletUISystem::Events().Show.Raise();
    SetState(LevelState::BlueMerge);
    Frames(1);
    EXPECT_TRUE(View()->PanelWallet->activeSelf());
    SetState(LevelState::RedAimReady);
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
    // Viewport coordinates run from 0 to 1, and the anchor's origin is the centre of a 1080 by
    // 1920 canvas: 0.5 maps to 0, and an x of 1 maps to 540.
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
        // A running animator could write the alpha again and undo the zero set below.
        l->GetComponent<AnimatorUIAlpha>()->enabled = false;  // both faded out at once
        l->FadeGroup->alpha = 0;
    }
    Frames(1);
    EXPECT_EQ(screen->LabelCount(), 1u);
    Frames(1);
    EXPECT_EQ(screen->LabelCount(), 0u);
    EXPECT_TRUE(Labels().empty());
}

TEST_F(WalletDisplay, ALabelFadesOutByItsOwnAnimation) {
    WalletUISystem::Events().Show.Raise();
    WalletSystem::Events().MoneyFly.Raise(5, {-18, 4, 0});
    Seconds(0.3);
    EXPECT_EQ(screen->LabelCount(), 1u);
    // 0.3 + 0.4 = 0.7 s in total, which is past the fade's end.
    Seconds(0.4);  // the template's fade lasts 0.5 s
    EXPECT_EQ(screen->LabelCount(), 0u);
}
