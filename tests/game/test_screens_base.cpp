// The screen pattern (authored children removed, one view at a time, subscriptions that end
// with the screen or its view), the screen root, and the view animators.
#include "screens/screen_base.h"
#include "test_screens_world.h"
#include "engine/core/type_record.h"

using namespace game;
using namespace kf_screens_test;

namespace {

// The smallest view the screen tests need: one button to tap. The fixture builds a template of it,
// and ProbeScreen shows views made from that template.
class ProbeView : public engine::Component {
    KF_COMPONENT(ProbeView)
    engine::Ref<engine::Button> Button;
};
BOOST_DESCRIBE_STRUCT(ProbeView, (), (Button))

// A screen that shows its view on demand and counts what reaches it.
class ProbeScreen : public ScreenBase {
    // Two subscriptions to the same MoneyChanged event are compared here: the one from Created
    // lasts as long as the screen, the one from Show as long as the view that was up when it was
    // made.
    KF_COMPONENT(ProbeScreen)
    engine::Ref<ProbeView> Template;
    int raised = 0, raisedWhileShown = 0, clicks = 0;

    // Calling this again without Hide replaces the view. CreateView gives null when Template is
    // null, so the wiring is skipped and the caller gets the null back.
    ProbeView* Show() {
        ProbeView* v = CreateView(Template, "ProbeSettings.View");
        if (v) {
            OnClick(v->Button, [this] { ++clicks; });
            ListenWhileShown(WalletSystem::Events().MoneyChanged, [this] { ++raisedWhileShown; });
        }
        return v;
    }
    void Hide() { DestroyView(); }
    ProbeView* Current() const { return View<ProbeView>(); }

protected:
    // Runs once per screen, not per view, so replacing the view must leave this subscription
    // alone.
    void Created() override {
        Listen(WalletSystem::Events().MoneyChanged, [this] { ++raised; });
    }
};
BOOST_DESCRIBE_STRUCT(ProbeScreen, (), (Template))

}  // namespace

class Screens : public ScreensWorld {
protected:
    ProbeView* probeTemplate = nullptr;
    void SetUp() override {
        GameObject* root = ViewRoot("Probe");
        probeTemplate = root->AddComponent<ProbeView>();
        probeTemplate->Button = UiButton(root, "Button", {0, 0});
    }
    // The node stays inactive until the authored children and Template are in place, so the screen
    // wakes on a finished node. A test that wants no template clears the field afterwards.
    ProbeScreen* MakeScreen(int authoredChildren = 0) {
        GameObject* node = Node(uiRoot, "Probe");
        node->SetActive(false);
        for (int i = 0; i < authoredChildren; ++i) UiNode(node, "Authored" + std::to_string(i));
        auto* s = node->AddComponent<ProbeScreen>();
        s->Template = probeTemplate;
        node->SetActive(true);
        return s;
    }
};

// Removal has two steps: right after activation the children are still attached but switched off,
// and one frame later they are gone. Code running in the creation frame can therefore still meet
// them.
TEST_F(Screens, AuthoredChildrenGoAtTheEndOfTheCreationFrame) {
    ProbeScreen* s = MakeScreen(2);
    EXPECT_FALSE(s->gameObject().transform().GetChild(0)->gameObject().activeSelf());
    Frames(1);
    EXPECT_EQ(s->transform().childCount(), 0);
}

// The second Show comes without a Hide, so CreateView itself has to retire the first view:
// inactive at once, detached by the end of the frame.
TEST_F(Screens, OneViewAtATimeUnderTheScreensOwnNode) {
    ProbeScreen* s = MakeScreen();
    ProbeView* first = s->Show();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), &s->transform());
    EXPECT_TRUE(first->gameObject().activeInHierarchy());
    ProbeView* second = s->Show();
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->gameObject().activeInHierarchy());  // at once: no longer drawn or clicked
    Frames(1);
    EXPECT_EQ(s->transform().childCount(), 1);
    EXPECT_EQ(s->Current(), second);
    // The template carries a ProbeView too, so a count of 1 also shows that this search leaves the
    // template out.
    EXPECT_EQ(world.FindObjectsOfType<ProbeView>().size(), 1u);
    s->Hide();
    EXPECT_FALSE(s->HasView());
    // No frame has passed since Hide, yet the search already misses the view; its node is checked
    // for removal after the next frame.
    EXPECT_EQ(world.FindObjectOfType<ProbeView>(), nullptr);
    Frames(1);
    EXPECT_EQ(s->transform().childCount(), 0);
}

// Hide and Show follow each other with no frame stepped between them, so the new view is wired
// while the old one may still await destruction. A listener left behind could show as a total
// other than 2.
TEST_F(Screens, AClickReachesTheViewShownNowOnly) {
    ProbeScreen* s = MakeScreen();
    ProbeView* v = s->Show();
    Tap(v->Button.get());
    EXPECT_EQ(s->clicks, 1);
    s->Hide();
    s->Show();
    Tap(s->Current()->Button.get());
    EXPECT_EQ(s->clicks, 2);  // the new view's button, once; the old one's listener went with it
}

// The screen hears three raises, so raised is 3. The view's listener hears the first and second
// and misses the third after Hide, so raisedWhileShown is 2; a listener surviving the second Show
// would push it higher.
TEST_F(Screens, SubscriptionsEndWithTheViewOrTheScreen) {
    ProbeScreen* s = MakeScreen();
    s->Show();
    WalletSystem::Events().MoneyChanged.Raise();
    s->Show();  // a new view: the old view's subscription ended, the new one made its own
    WalletSystem::Events().MoneyChanged.Raise();
    s->Hide();
    WalletSystem::Events().MoneyChanged.Raise();
    EXPECT_EQ(s->raised, 3);
    EXPECT_EQ(s->raisedWhileShown, 2);
    world.Destroy(&s->gameObject());
    Frames(1);
    // A zero count shows that both kinds of subscription are gone from the event itself, not
    // merely silent.
    EXPECT_EQ(WalletSystem::Events().MoneyChanged.Count(), 0u);
    WalletSystem::Events().MoneyChanged.Raise();  // nothing runs on the destroyed screen
}

TEST_F(Screens, AMissingTemplateShowsNothingAndNamesTheSetting) {
    std::vector<std::string> errors;
    // Each trace line is parsed as JSON and error messages are kept. The sink is set before the
    // screen is made, so an error during waking would also break the count of one.
    engine::Trace::SetSink([&](const std::string& l) {
        auto j = engine::Json::parse(l);
        if (j.value("level", "") == "error") errors.push_back(j.value("msg", ""));
    });
    ProbeScreen* s = MakeScreen();
    s->Template = nullptr;
    EXPECT_EQ(s->Show(), nullptr);
    // The sink holds a reference to the local errors, so it is removed before the ASSERT below,
    // which can leave the test early.
    engine::Trace::SetSink(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ProbeSettings.View"), std::string::npos) << errors[0];
}

TEST_F(Screens, TheRootIsMovedAndRecordedBeforeAnyScreenWakes) {
    EXPECT_TRUE(engine::Approx(uiRoot->transform().position(), {0, -100, 0}));
    EXPECT_EQ(UISystem::Data().MainCanvas.get(), uiRoot->GetComponent<engine::RectTransform>());
}

// ---- animators

class Animators : public ScreensWorld {
protected:
    // Returns the animator on an inactive node, so that a test can fill in its fields first and
    // then activate it itself.
    template <class T>
    T* Animated(Vec2 pos = {}) {
        GameObject* g = UiNode(uiRoot, "Animated", pos);
        g->SetActive(false);
        T* a = g->AddComponent<T>();
        return a;
    }
};

// The default duration is left in place: 100 units in one second. PlayBack sets out from the
// current 50, so a quarter second gives 50 - 25 = 25. The later exact comparisons show that
// surplus time ends on the end point and not past it.
TEST_F(Animators, UIAnimatorSlidesAtConstantSpeedAndStopsOnTheEnd) {
    auto* a = Animated<UIAnimator>();
    a->MoveEnd = {100, 0};
    a->gameObject().SetActive(true);
    auto* rt = a->GetComponent<engine::RectTransform>();
    a->PlayForward();
    Seconds(0.5);
    EXPECT_NEAR(rt->anchoredPosition.x, 50, 1e-3);
    a->PlayBack();
    Seconds(0.25);
    EXPECT_NEAR(rt->anchoredPosition.x, 25, 1e-3);
    Seconds(1);
    EXPECT_EQ(rt->anchoredPosition, (Vec2{0, 0}));
    a->PlayForward();
    Seconds(2);
    EXPECT_EQ(rt->anchoredPosition, (Vec2{100, 0}));
}

TEST_F(Animators, UIAnimatorWithNoDurationSnapsToTheEndPoint) {
    for (float duration : {0.0f, -1.0f}) {
        // The start place (7, 7) is neither end point, so an animator that did nothing would fail
        // both checks.
        auto* a = Animated<UIAnimator>({7, 7});
        a->Duration = duration;
        a->MoveStart = {-50, 0};
        a->MoveEnd = {100, 20};
        a->gameObject().SetActive(true);
        auto* rt = a->GetComponent<engine::RectTransform>();
        a->PlayForward();
        Frames(1);
        EXPECT_EQ(rt->anchoredPosition, (Vec2{100, 20})) << "duration " << duration;
        a->PlayBack();
        Frames(1);
        EXPECT_EQ(rt->anchoredPosition, (Vec2{-50, 0})) << "duration " << duration;
    }
}

TEST_F(Animators, AnimationScaleHalfWayOnOneAxis) {
    auto* a = Animated<AnimationScale>();
    a->Axis = AnimationAxis::X;
    a->Curve = engine::AnimationCurve::Linear();
    a->Duration = 1;
    a->gameObject().SetActive(true);
    a->Play();
    Seconds(0.5);
    const Vec3 s = a->transform().localScale();
    EXPECT_NEAR(s.x, 1.25f, 0.01f);
    EXPECT_FLOAT_EQ(s.y, 1);
    Seconds(1);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 1.5f);  // stopped at the end pose
}

// The curve runs from 3 to 8, so a CurrentValue of 8 shows that the value was read at the end of
// the timeline. Zero and negative durations must behave alike and not divide into a broken
// timeline.
TEST_F(Animators, ATimelineWithoutDurationJumpsToItsEnd) {
    for (float duration : {0.0f, -2.0f}) {
        auto* a = Animated<AnimationBase>();
        a->Curve = engine::AnimationCurve::Linear(0, 3, 1, 8);
        a->Duration = duration;
        a->gameObject().SetActive(true);
        a->Play();
        Frames(2);
        EXPECT_FLOAT_EQ(a->TimeLine, 1) << duration;
        EXPECT_FLOAT_EQ(a->CurrentValue, 8) << duration;
    }
}

TEST_F(Animators, AnimationMoveLoopsFromTheReferencePointsCurrentPlaces) {
    auto* a = Animated<AnimationMove>();
    GameObject* p1 = Node(uiRoot, "P1");
    GameObject* p2 = Node(uiRoot, "P2");
    p2->transform().SetLocalPosition({100, 0, 0});
    a->RefPoint1 = p1;
    a->RefPoint2 = p2;
    a->Curve = engine::AnimationCurve::Linear();
    a->Loop = true;
    a->AutoPlay = true;
    a->gameObject().SetActive(true);
    Seconds(0.5);
    EXPECT_NEAR(a->transform().localPosition().x, 50, 1);
    p2->transform().SetLocalPosition({300, 0, 0});
    Seconds(0.75);  // a new cycle began at 1 s (give or take a frame), toward the moved point
    // About 0.25 s into the second cycle the place is near 0.25 * 300 = 75, and the tolerance
    // covers a frame's drift. Had the end point been kept from the first cycle, it would be near
    // 25.
    EXPECT_NEAR(a->transform().localPosition().x, 70, 8);
}

// The alpha of 0.7 equals neither Value0 nor Value1, so it shows that activation alone does not
// even apply the start value. After Play the linear curve passes 0.5 half way and stays at 0.
TEST_F(Animators, AlphaWaitsForPlayWithoutPlayOnStart) {
    auto* a = Animated<AnimatorUIAlpha>();
    auto* cg = a->gameObject().AddComponent<engine::CanvasGroup>();
    cg->alpha = 0.7f;
    a->Value0 = 1;
    a->Value1 = 0;
    a->Curve = engine::AnimationCurve::Linear();
    a->Duration = 1;
    a->gameObject().SetActive(true);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(cg->alpha, 0.7f);
    a->Play();
    Seconds(0.5);
    EXPECT_NEAR(cg->alpha, 0.5f, 0.02f);
    Seconds(1);
    EXPECT_FLOAT_EQ(cg->alpha, 0);
}

// The type records of this file's own components.
KF_TYPE(ProbeView)
KF_TYPE(ProbeScreen)
