// Rect layout under a scaled canvas: where nodes land on screen and where their Transforms sit.
#include "ui_fixture.h"

using namespace uitest;

namespace {

// One row of the rect table: a node hung directly under the root, and the rect it must cover.
// Lengths in the spec are reference units, the expected ones are pixels with y counted up from the
// bottom edge, so at scale 0.5 each length halves.
struct LayoutCase {
    const char* what;
    NodeSpec spec;
    UiRect expected;  // pixels on a 540 x 960 screen (canvas scale 0.5)
};

class LayoutTable : public UiWorld, public ::testing::WithParamInterface<LayoutCase> {};

// No frame is stepped between creating the node and reading its rect, so screenRect() has to be
// right for a fresh node. The values halve without rounding, which is why an exact comparison
// works.
TEST_P(LayoutTable, ScreenRectUnderHalfScaleCanvas) {
    const LayoutCase& c = GetParam();
    auto* rt = Node("n", root, c.spec)->GetComponent<RectTransform>();
    EXPECT_EQ(rt->screenRect(), c.expected) << c.what;
}

// A side is the anchor span plus the size: the stretched row is 1080 - 40 = 1040 units wide, or
// 520 pixels. The pivot lands on the anchor plus the offset: for the centred row that is (540,
// 960) units, less half of 200 x 100 gives (440, 910), which is pixel (220, 455).
INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutTable,
    ::testing::Values(
        LayoutCase{"centred", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}}, {220, 455, 100, 50}},
        LayoutCase{"bottom-left corner, offset", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 100}}, {5, 10, 50, 50}},
        LayoutCase{"stretched with a margin", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}}, {10, 10, 520, 940}},
        LayoutCase{"top-right corner, inset", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}}, {485, 930, 50, 25}},
        LayoutCase{"top bar", {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 200}}, {0, 860, 540, 100}},
        LayoutCase{"pivot at bottom-right", {{.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {100, 100}}, {220, 480, 50, 50}},
        LayoutCase{"pivot shifts a stretched rect", {{0, 0}, {1, 0}, {0, 0}, {30, 0}, {-60, 80}}, {15, 0, 510, 40}}));

struct MatchCase {
    int w, h;
    // 0 follows the width ratio, 1 the height ratio, and values between blend the two.
    float match;
    float scale;
    Vec2 size;  // reference units
};

class CanvasMatch : public UiWorld, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(CanvasMatch, ScaleAndSizeFollowTheMatchedSide) {
    const MatchCase& c = GetParam();
    // SetUp has already built a default canvas. This call adds another root and repoints root and
    // canvas, so the checks below read the new one.
    MakeCanvas(c.w, c.h, c.match);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    EXPECT_FLOAT_EQ(canvas->size().x, c.size.x);
    EXPECT_FLOAT_EQ(canvas->size().y, c.size.y);
    // The main canvas node reports the same size, and a full-stretch child covers the screen.
    auto* rt = root->GetComponent<RectTransform>();
    EXPECT_EQ(rt->size(), canvas->size());
    auto* full = Node("full", root, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}})->GetComponent<RectTransform>();
    ExpectNear(full->screenRect(), UiRect{0, 0, float(c.w), float(c.h)});
}

// A 1080 x 1080 screen has ratios 1 and 0.5625 to the 1080 x 1920 reference. Halfway between, the
// scale is their geometric mean, sqrt(0.5625) = 0.75, not the average 0.78, and the size is 1080 /
// 0.75 = 1440. An empty screen must give scale 1, which keeps that division finite.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasMatch,
                         ::testing::Values(MatchCase{1080, 1920, 0, 1, {1080, 1920}},
                                           MatchCase{540, 960, 0, 0.5f, {1080, 1920}},
                                           MatchCase{1080, 1080, 0, 1, {1080, 1080}},
                                           MatchCase{1080, 1080, 1, 0.5625f, {1920, 1920}},
                                           MatchCase{1080, 1080, 0.5f, 0.75f, {1440, 1440}},
                                           MatchCase{0, 0, 0, 1, {0, 0}}));

using Layout = UiWorld;

TEST_F(Layout, LocalScaleScalesTheSubtreeAboutThePivot) {
    GameObject* panel = Node("panel", root, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 400}});
    GameObject* child = Node("child", panel, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    child->transform().SetLocalScale({2, 2, 1});
    GameObject* grandchild = Node("gc", child, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
    // Child pivot at the panel's bottom-left (-200, -200) -> pixel (170, 380); 100 units x 2 x 0.5.
    EXPECT_EQ(child->GetComponent<RectTransform>()->screenRect(), (UiRect{170, 380, 100, 100}));
    // The doubling is inherited: 10 units x 2 x 0.5 = 10 pixels, hung from the child's top-right
    // corner at (270, 480).
    EXPECT_EQ(grandchild->GetComponent<RectTransform>()->screenRect(), (UiRect{260, 470, 10, 10}));
}

TEST_F(Layout, TransformsFollowTheLayoutAndTheCanvasRootStaysWhereItIsPut) {
    // An offset on the root's own Transform has to reach the child's world position (-940 - 100 =
    // -1040) yet leave its screen rect untouched.
    root->transform().SetPosition({0, -100, 0});
    GameObject* a = Node("a", root, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 100}});
    UpdateUiLayout(world, 540, 960);
    EXPECT_EQ(root->transform().position(), (Vec3{0, -100, 0}));
    EXPECT_EQ(a->transform().localPosition(), (Vec3{-530, -940, 0}));  // pivot from the canvas centre
    EXPECT_EQ(a->transform().position(), (Vec3{-530, -1040, 0}));
    EXPECT_EQ(a->GetComponent<RectTransform>()->screenRect(), (UiRect{5, 10, 50, 50}));
}

TEST_F(Layout, MovingANodeThroughItsTransformMovesItsRect) {
    GameObject* target = Node("target", root, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
    GameObject* pointer = Node("pointer", root, {{0, 0}, {0, 0}, {.5f, .5f}, {0, 0}, {100, 50}});
    world.Step(1.0 / 60);
    // Put the pointer's pivot on the target's pivot in world space, as a hint overlay does.
    pointer->transform().SetPosition(target->transform().position());
    world.Step(1.0 / 60);
    auto* prt = pointer->GetComponent<RectTransform>();
    EXPECT_EQ(pointer->transform().position(), target->transform().position());
    // Pointer pivot = target pivot = the canvas's top-right corner inset by 10 units.
    EXPECT_EQ(prt->anchoredPosition, (Vec2{1070, 1910}));
    // The pivot at 1070 x 1910 units is pixel (535, 955), and half of the 50 x 25 rect lies on
    // each side of it.
    EXPECT_EQ(prt->screenRect(), (UiRect{535 - 25, 955 - 12.5f, 50, 25}));
    // Writing the anchored position afterwards wins over the Transform again.
    prt->anchoredPosition = {100, 100};
    // Read without a step in between, so the write must show at once: 100 - 540 = -440 and 100 -
    // 960 = -860 from the canvas centre.
    EXPECT_EQ(prt->worldPosition(), (Vec3{-440, -860, 0}));
    EXPECT_EQ(prt->screenRect(), (UiRect{50 - 25, 50 - 12.5f, 50, 25}));
    EXPECT_EQ(pointer->transform().localPosition(), (Vec3{-440, -860, 0}));
}

TEST_F(Layout, RectsFollowAScreenResizeAtTheirAnchors) {
    auto* rt = Node("corner", root, {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100}})->GetComponent<RectTransform>();
    EXPECT_EQ(rt->screenRect(), (UiRect{490, 0, 50, 50}));
    world.input().SetScreenSize(1080, 1080);  // scale 1, canvas 1080 x 1080
    // The rect is read straight after the resize. The right edge is now at 1080 and 100 units are
    // 100 pixels, hence x = 980.
    EXPECT_EQ(rt->screenRect(), (UiRect{980, 0, 100, 100}));
    EXPECT_EQ(rt->anchoredPosition, (Vec2{0, 0}));
}

TEST_F(Layout, SliderFillStretchesWithTheValue) {
    GameObject* bar = Node("bar", root, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 40}});
    GameObject* fill = Node("fill", bar, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->SetValue(0.25f);
    // The bar covers pixels 170 to 370, so a quarter of it is 50 wide.
    EXPECT_EQ(fill->GetComponent<RectTransform>()->screenRect(), (UiRect{170, 470, 50, 20}));
    slider->direction = SliderDirection::RightToLeft;
    // The direction is a plain field write, so the layout is run by hand before the fill is read
    // again. The fill now hangs from the right end: 370 - 50 = 320.
    UpdateUiLayout(world, 540, 960);
    EXPECT_EQ(fill->GetComponent<RectTransform>()->screenRect(), (UiRect{320, 470, 50, 20}));
}

}  // namespace
