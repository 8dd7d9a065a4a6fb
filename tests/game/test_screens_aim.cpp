// The aim readout: the panel the aim announces, its numbers, when it shows and where.
#include "combat/aim_create_logic.h"
#include "screens/aim_ui_logic.h"
#include "screens/aim_ui_place.h"
#include "screens/aim_ui_text.h"
#include "test_screens_battle_world.h"

#include <cmath>
#include <limits>

using namespace game;
using namespace kf_screens_test;

// Both signs lose their fraction toward zero, so -12.7 gives -12, and -0.5 gives a plain "0"
// without a minus sign. Finite values beyond the int range stop at its limits, whereas infinity
// and NaN read "0".
TEST(AimReadoutText, TruncatesTowardZero) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {57.0f, "57"}, {99.9f, "99"}, {-0.5f, "0"}, {-20.0f, "-20"}, {-12.7f, "-12"}, {0.0f, "0"}, {100.0f, "100"},
        {std::numeric_limits<float>::quiet_NaN(), "0"}, {std::numeric_limits<float>::infinity(), "0"},
        {1e20f, "2147483647"}, {-1e20f, "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(WholeNumberText(c.value), c.text) << c.value;
}

// Positions are measured from the screen's centre, so a 250x150 panel on a 1080x1920 root may have
// its centre within ±415 across and ±885 up. The limit applies to placed + offset, and the offset
// is then taken off again: -600 - 40 = -640 is held at -415, which returns -415 + 40 = -375.
TEST(AimReadoutPlace, ThePanelStaysWhollyOnScreen) {
    const Vec2 root{1080, 1920};
    const Vec2 size{250, 150};
    struct Case {
        Vec2 placed, offset, expected;
    };
    const Case cases[] = {
        {{0, 0}, {-40, 120}, {0, 0}},          // inside: untouched
        {{-600, 0}, {-40, 120}, {-375, 0}},    // past the left edge: the panel's left side on it
        {{700, 900}, {0, 0}, {415, 885}},      // past the top-right corner
        {{-530, -1000}, {0, 80}, {-415, -965}},  // below the bottom edge
    };
    for (const Case& c : cases) {
        const Vec2 got = KeepPanelInside(c.placed, c.offset, size, root);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.placed.x << "," << c.placed.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.placed.x << "," << c.placed.y;
    }
    // Wider than the screen: centred on it.
    EXPECT_NEAR(KeepPanelInside({300, 0}, {50, 0}, {2000, 100}, root).x, -50, 1e-3f);
}

class AimReadout : public BattleWorld {
protected:
    AimObject* aim = nullptr;
    AimUILogic* screen = nullptr;
    void SetUp() override {
        AimTemplate();
        screen = AddScreen<AimUILogic>("AimUI");
        // On the camera's line of sight: the middle of the screen.
        aim = Aim(camera->transform().position() + camera->transform().forward() * 20.0f);
    }
    // The panels under the screen, hidden ones included (the template is elsewhere).
    std::vector<AimView*> Views() const { return screen->gameObject().GetComponentsInChildren<AimView>(true); }
    // Finds the first panel that is active together with all its parents. Null can therefore mean
    // no panel or only inactive ones, while Views() tells these two apart.
    AimView* View() const {
        auto v = Views();
        for (AimView* a : v)
            if (a->gameObject().activeInHierarchy()) return a;
        return nullptr;
    }
};

// The state alone would allow the panel, so this isolates the missing announcement: the screen has
// to run its frames without an aim to read.
TEST_F(AimReadout, BeforeTheAimAnnouncesItselfNothingIsDrawnAndNothingFails) {
    SetState(LevelState::BlueAimReady);
    Frames(3);
    EXPECT_EQ(View(), nullptr);
}

TEST_F(AimReadout, ShowsForceAndAngleAsWholeNumbersOverTheAnchor) {
    AimUISystem::Events().Show.Raise(aim);
    SetState(LevelState::BlueAimProgress);
    aim->Force = 99.9f;
    aim->Angle = -0.5f;
    // The readout copies the aim's values during a frame, so changes to Force, Angle or the anchor
    // need one before they can be checked.
    Frames(1);
    AimView* v = View();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->TextForce->text, "99");
    EXPECT_EQ(v->TextAngle->text, "0");
    const Vec2 at = v->ScreenRect->anchoredPosition;
    EXPECT_NEAR(at.x, 0, 0.01f);  // the centre of the camera's view is the canvas centre
    EXPECT_NEAR(at.y, 0, 0.01f);
    // Moves the anchor off the line of sight, so that a panel left at the centre would fail the
    // next checks.
    aim->Ref->PointUI->transform().SetPosition(blue->transform().position() + Vec3{0, 8, 0});
    aim->Angle = -20;
    Frames(1);
    const Vec3 vp = camera->WorldToViewportPoint(aim->Ref->PointUI->transform().position());
    // Viewport 0..1 becomes canvas units measured from the centre: 0.5 gives 0 and 0.75 gives 0.75
    // * 1080 - 540 = 270.
    EXPECT_NEAR(v->ScreenRect->anchoredPosition.x, vp.x * 1080 - 540, 0.01f);
    EXPECT_NEAR(v->ScreenRect->anchoredPosition.y, vp.y * 1920 - 960, 0.01f);
    EXPECT_EQ(v->TextAngle->text, "-20");
}

TEST_F(AimReadout, VisibleOnlyWhileTheBlueSideAimsButKeptUpToDateWhileHidden) {
    AimUISystem::Events().Show.Raise(aim);
    using S = LevelState;
    for (S s : {S::None, S::BlueMerge, S::BlueShowRedCastle, S::BlueAimReady, S::BlueAimProgress, S::BlueFire,
                S::BlueArrowsFly, S::BlueArrowsFlyEnd, S::RedAimReady, S::RedAimProgress, S::RedFire,
                S::RedArrowsFly, S::RedArrowsFlyEnd, S::BattleComplete}) {
        SetState(s);
        // The state's own number serves as the force, so the expected text differs from state to
        // state and a readout that stopped updating while hidden would be caught.
        aim->Force = static_cast<float>(static_cast<int>(s));
        Frames(1);
        // Hidden panels are counted too: a state change switches PanelInfo and neither removes nor
        // adds a view. The check also guards the index below.
        ASSERT_EQ(Views().size(), 1u);
        AimView* v = Views()[0];
        EXPECT_EQ(v->PanelInfo->activeSelf(), s == S::BlueAimReady || s == S::BlueAimProgress) << static_cast<int>(s);
        EXPECT_EQ(v->TextForce->text, std::to_string(static_cast<int>(s)));
    }
    // A paused game must not freeze the readout: the last state left it hidden, and it has to
    // appear during the pause.
    GameSystem::Data().GamePause = true;
    SetState(S::BlueAimReady);
    Frames(1);
    EXPECT_TRUE(Views()[0]->PanelInfo->activeSelf());
}

// Views() includes hidden panels, so a count of one means the earlier panel is gone and not merely
// switched off.
TEST_F(AimReadout, ASecondAnnouncementKeepsOnlyTheNewestPanel) {
    AimUISystem::Events().Show.Raise(aim);
    Frames(1);
    AimUISystem::Events().Show.Raise(aim);
    Frames(1);
    EXPECT_EQ(Views().size(), 1u);
}

// Nothing here raises Show by hand. The added component has to do it early enough for the panel to
// exist and carry the force within the same single frame.
TEST_F(AimReadout, TheAimAnnouncesItselfBeforeItsFirstFrame) {
    aim->gameObject().AddComponent<AimCreateLogic>();  // no preset: no dots, but still announced
    SetState(LevelState::BlueAimReady);
    aim->Force = 42;
    Frames(1);
    AimView* v = View();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->TextForce->text, "42");
}

TEST_F(AimReadout, NearTheScreenEdgeThePanelIsMovedBackIntoView) {
    AimUISystem::Events().Show.Raise(aim);
    SetState(LevelState::BlueAimReady);
    const Vec3 centre = aim->Ref->PointUI->transform().position();
    aim->Ref->PointUI->transform().SetPosition(centre - camera->transform().right() * 14.0f);  // off the left edge
    Frames(1);
    AimView* v = View();
    ASSERT_NE(v, nullptr);
    const Vec3 vp = camera->WorldToViewportPoint(aim->Ref->PointUI->transform().position());
    // Confirms the premise: -540 is the left edge of a 1080-wide canvas, so without the correction
    // the panel's anchor point would lie beyond it.
    ASSERT_LT(vp.x * 1080 - 540, -540);  // the anchor itself is off screen
    const engine::UiRect r = v->PanelInfo->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_NEAR(r.x, 0, 0.5f);  // the panel's left side on the screen's
}
