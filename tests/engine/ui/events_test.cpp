// Ray casts over the UI and click dispatch through the world's input.
#include "engine/core/type_record.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

std::string Hit(World& w, Vec2 p) {
    Graphic* g = RaycastUi(w, p);
    return g ? g->gameObject().name : "";
}

using Raycast = UiWorld;

TEST_F(Raycast, TopMostTargetIsTheOneDrawnLast) {
    Box("back", root, {0, 0}, 400);
    Box("front", root, {100, 0}, 200);  // later sibling: on top
    Image* child = Box("child", &Box("parent", root, {-300, 0}, 200)->gameObject(), {0, 0}, 50);
    EXPECT_EQ(Hit(world, Px({0, 0})), "front");
    EXPECT_EQ(Hit(world, Px({-150, 0})), "back");  // outside front
    EXPECT_EQ(Hit(world, Px({-300, 0})), "child");
    EXPECT_EQ(Hit(world, Px({-370, 0})), "parent");
    EXPECT_EQ(Hit(world, Px({500, 0})), "");
    EXPECT_FALSE(IsPointerOverUi(world, Px({500, 0})));
    EXPECT_TRUE(IsPointerOverUi(world, Px({-300, 0})));
    auto all = RaycastUiAll(world, Px({0, 0}));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->gameObject().name, "back");

    // A canvas with a higher sort order is on top whatever its place in the hierarchy.
    GameObject* lowRoot = world.CreateObject("Low");
    lowRoot->AddComponent<Canvas>()->sortOrder = -1;
    Box("low", lowRoot, {0, 0}, 1000);
    GameObject* highRoot = world.CreateObject("High");
    highRoot->AddComponent<Canvas>()->sortOrder = 5;
    Box("high", highRoot, {-300, 0}, 10);
    EXPECT_EQ(Hit(world, Px({-300, 0})), "high");
    EXPECT_EQ(Hit(world, Px({0, 0})), "front");
    EXPECT_EQ(Hit(world, Px({450, 0})), "low");
    (void)child;
}

TEST_F(Raycast, CanvasesOfOneSortOrderStackInHierarchyOrderWhateverTheyWereMadeIn) {
    // Made late but moved first among the roots: under the fixture's canvas.
    GameObject* early = world.CreateObject("Early");
    early->AddComponent<Canvas>();
    Box("early", early, {0, 0}, 400);
    early->transform().SetSiblingIndex(0);
    const Vec2 p = Px({0, 0});
    EXPECT_EQ(Hit(world, p), "early");  // the fixture's canvas has no target there
    Box("ui", root, {0, 0}, 100);
    EXPECT_EQ(Hit(world, p), "ui");
    early->transform().SetSiblingIndex(1);
    EXPECT_EQ(Hit(world, p), "early");

    // Woken only when first active; gone once destroyed; a canvas inside a canvas is a node.
    GameObject* late = world.CreateObject("Late");
    late->SetActive(false);
    late->AddComponent<Canvas>();
    Box("late", late, {0, 0}, 400);
    EXPECT_EQ(Hit(world, p), "early");
    late->SetActive(true);
    EXPECT_EQ(Hit(world, p), "late");
    world.DestroyImmediate(late);
    EXPECT_EQ(Hit(world, p), "early");
    GameObject* inner = Node("Inner", early, {.size = {400, 400}});
    inner->AddComponent<Canvas>()->sortOrder = -10;  // no effect: not a root canvas
    Box("inner", inner, {0, 0}, 50);
    EXPECT_EQ(Hit(world, p), "inner");

    // The buffer form gives what the list form gives and keeps the buffer's storage.
    std::vector<Graphic*> hits;
    hits.reserve(8);
    const Graphic* const* storage = hits.data();
    EXPECT_EQ(RaycastUiAll(world, p, hits), 3u);
    EXPECT_EQ(hits, RaycastUiAll(world, p));
    EXPECT_EQ(hits.data(), storage);
    EXPECT_EQ(RaycastUiAll(world, Px({520, 0}), hits), 0u);
}

TEST_F(Raycast, ExcludedTargetsLetTheRayThrough) {
    Box("under", root, {0, 0}, 400);
    Image* top = Box("top", root, {0, 0}, 400);
    auto* group = top->gameObject().AddComponent<CanvasGroup>();
    const Vec2 p = Px({0, 0});
    EXPECT_EQ(Hit(world, p), "top");

    group->blocksRaycasts = false;
    EXPECT_EQ(Hit(world, p), "under");
    group->blocksRaycasts = true;
    group->alpha = 0;
    EXPECT_EQ(Hit(world, p), "under");
    group->alpha = 0.01f;
    EXPECT_EQ(Hit(world, p), "top");

    top->raycastTarget = false;
    EXPECT_EQ(Hit(world, p), "under");
    top->raycastTarget = true;
    top->enabled = false;
    EXPECT_EQ(Hit(world, p), "under");
    top->enabled = true;
    top->gameObject().SetActive(false);
    EXPECT_EQ(Hit(world, p), "under");
    top->gameObject().SetActive(true);

    // A group that ignores its parents takes rays under a non-blocking group.
    group->blocksRaycasts = false;
    Image* inner = Box("inner", &top->gameObject(), {0, 0}, 50);
    EXPECT_EQ(Hit(world, p), "under");
    inner->gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_EQ(Hit(world, p), "inner");
    group->alpha = 0;  // alpha also stops at an ignoring group
    EXPECT_EQ(Hit(world, p), "inner");
    root->SetActive(false);
    EXPECT_EQ(Hit(world, p), "");
}

// Counts the clicks it has seen by its own Update, to show when clicks are dispatched.
struct ClickWatcher : Component {
    KF_COMPONENT(ClickWatcher)
    int* clicks = nullptr;
    std::vector<int> seen;
    void Update() override { seen.push_back(*clicks); }
};
BOOST_DESCRIBE_STRUCT(ClickWatcher, (), ())

using Clicks = UiWorld;

TEST_F(Clicks, PressAndReleaseOverTheSameButtonClicksBeforeUpdate) {
    int a = 0, b = 0;
    MakeButton("A", root, {-200, 0}, &a);
    MakeButton("B", root, {200, 0}, &b);
    auto* watcher = world.CreateObject("watcher")->AddComponent<ClickWatcher>();
    watcher->clicks = &a;

    Frame(true, Px({-200, 0}));
    Frame(true, Px({-190, 10}));  // held, moved within A
    EXPECT_EQ(a, 0);
    Frame(false, Px({-190, 10}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(watcher->seen.back(), 1);  // the release frame's Update already saw the click

    // Press on one button, release on the other: nobody is clicked.
    Frame(true, Px({-200, 0}));
    Frame(false, Px({200, 0}));
    Frame(true, Px({200, 0}));
    Frame(false, Px({-200, 0}));
    // Press off every button, release on one: no click.
    Frame(true, Px({0, 0}));
    Frame(false, Px({200, 0}));
    // Out and back in before the release still clicks (same button under press and release).
    Frame(true, Px({200, 0}));
    Frame(true, Px({0, 0}));
    Frame(false, Px({200, 0}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(Clicks, ChildGraphicsPassThePressToTheirButton) {
    int n = 0;
    Button* button = MakeButton("Buy", root, {0, 0}, &n);
    Image* icon = Box("Icon", &button->gameObject(), {0, 0}, 40);
    auto* label = icon->gameObject().AddComponent<Text>();
    label->raycastTarget = true;
    EXPECT_EQ(Hit(world, Px({0, 0})), "Icon");
    EXPECT_EQ(ButtonAt(world, Px({0, 0})), button);
    Frame(true, Px({0, 0}));
    Frame(false, Px({0, 0}));
    EXPECT_EQ(n, 1);
}

TEST_F(Clicks, NonInteractableButtonsTakeThePressButDoNotClick) {
    int under = 0, top = 0;
    MakeButton("Under", root, {0, 0}, &under);
    Button* b = MakeButton("Top", root, {0, 0}, &top);
    const Vec2 p = Px({0, 0});
    auto click = [&] {
        Frame(true, p);
        Frame(false, p);
    };
    b->interactable = false;
    click();
    auto* group = root->AddComponent<CanvasGroup>();
    b->interactable = true;
    group->interactable = false;
    click();
    EXPECT_EQ(top, 0);
    EXPECT_EQ(under, 0);  // the covered button never gets it
    group->interactable = true;
    click();
    EXPECT_EQ(top, 1);
    // Turned off between press and release: no click.
    Frame(true, p);
    b->interactable = false;
    Frame(false, p);
    EXPECT_EQ(top, 1);
}

TEST_F(Clicks, ListenerMayDestroyItsOwnView) {
    GameObject* view = Node("View", root, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    int n = 0;
    Button* b = MakeButton("Close", view, {0, 0}, &n);
    b->AddListener([&] { world.DestroyImmediate(view); });
    b->AddListener([&] { ++n; });  // later listeners still run
    Frame(true, Px({0, 0}));
    Frame(false, Px({0, 0}));
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(root->children().empty());
}

TEST_F(Clicks, ACopiedButtonStartsWithoutListeners) {
    int n = 0;
    Button* b = MakeButton("Tmpl", root, {0, 0}, &n);
    b->gameObject().SetActive(false);
    GameObject* copy = world.Instantiate(b->gameObject(), &root->transform(), true);
    copy->GetComponent<Button>()->Click();
    EXPECT_EQ(n, 0);
    b->Click();
    EXPECT_EQ(n, 1);
}

using ClickPoint = UiWorld;

TEST_F(ClickPoint, AutomationFindsTheCentreAndClicksThroughInput) {
    int n = 0;
    Button* b = MakeButton("Start", root, {100, -200}, &n);
    UiClickPoint cp = FindClickPoint(world, *b);
    ASSERT_TRUE(cp.ok()) << cp.problem;
    EXPECT_EQ(cp.center, Px({100, -200}));
    Frame(true, cp.center);
    Frame(false, cp.center);
    EXPECT_EQ(n, 1);
}

TEST_F(ClickPoint, ReportsWhyAButtonCannotBeClicked) {
    int n = 0;
    Button* b = MakeButton("Start", root, {0, 0}, &n);

    Image* cover = Box("Popup", root, {0, 0}, 600);
    UiClickPoint cp = FindClickPoint(world, *b);
    EXPECT_TRUE(cp.onScreen);
    EXPECT_FALSE(cp.hittable);
    EXPECT_NE(cp.problem.find("covered by 'UI/Popup'"), std::string::npos) << cp.problem;
    cover->gameObject().SetActive(false);
    EXPECT_TRUE(FindClickPoint(world, *b).ok());

    b->GetComponent<RectTransform>()->anchoredPosition = {2000, 0};
    cp = FindClickPoint(world, *b);
    EXPECT_FALSE(cp.onScreen);
    EXPECT_NE(cp.problem.find("off the screen"), std::string::npos) << cp.problem;
    b->GetComponent<RectTransform>()->anchoredPosition = {0, 0};

    b->GetComponent<Image>()->raycastTarget = false;
    cp = FindClickPoint(world, *b);
    EXPECT_FALSE(cp.hittable);
    EXPECT_NE(cp.problem.find("nothing at its centre"), std::string::npos) << cp.problem;
    b->GetComponent<Image>()->raycastTarget = true;

    b->interactable = false;
    cp = FindClickPoint(world, *b);
    EXPECT_TRUE(cp.hittable);
    EXPECT_FALSE(cp.ok());
    EXPECT_NE(cp.problem.find("not interactable"), std::string::npos) << cp.problem;

    b->gameObject().SetActive(false);
    cp = FindClickPoint(world, *b);
    EXPECT_FALSE(cp.onScreen);
    EXPECT_NE(cp.problem.find("not active"), std::string::npos) << cp.problem;
}

}  // namespace

// The type records of this file's own components.
KF_TYPE(ClickWatcher)
