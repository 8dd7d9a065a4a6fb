// Slider values, the fields `print` sees, type registration and the draw list.
#include <cmath>

#include "engine/core/type_record.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_types.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

// The range and rounding are put in place before set is applied, and expected is what value() must
// then return.
struct SliderCase {
    float min, max;
    bool whole;
    float set;
    float expected;
};

class SliderClamp : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderClamp, ValueStaysInsideTheRange) {
    const SliderCase& c = GetParam();
    Slider s;
    s.minValue = c.min;
    s.maxValue = c.max;
    s.wholeNumbers = c.whole;
    s.SetValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected);
}

// Covers both ends, infinity, and rounding: 14.6 in 10 to 20 becomes 15 with whole numbers.
// Setting 0 there gives the minimum 10, and a range of 5 to 5 leaves only 5.
INSTANTIATE_TEST_SUITE_P(Values, SliderClamp,
                         ::testing::Values(SliderCase{0, 1, false, 0.66f, 0.66f}, SliderCase{0, 1, false, 1.2f, 1},
                                           SliderCase{0, 1, false, -0.5f, 0}, SliderCase{0, 1, false, INFINITY, 1},
                                           SliderCase{10, 20, true, 14.6f, 15}, SliderCase{10, 20, false, 0, 10},
                                           SliderCase{5, 5, false, 7, 5}));

TEST(Slider, NanKeepsTheValueAndARangeChangeClampsIt) {
    Slider s;
    s.SetValue(0.8f);
    // NaN compares false with everything, so an ordinary clamp could let it through; the slider
    // must ignore it and keep 0.8.
    s.SetValue(NAN);
    EXPECT_FLOAT_EQ(s.value(), 0.8f);
    s.maxValue = 0.5f;
    // No SetValue follows the new maximum, yet the value read is already inside it, 0.5 instead of
    // 0.8. It now sits at the top of the range, hence the normalized 1.
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 1);
    s.minValue = s.maxValue = 0.5f;
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0);  // empty range: no division
}

// A view as the game writes one: references to its widgets.
struct TestView : Component {
    KF_COMPONENT(TestView)
    Ref<Text> Label;
    Ref<Slider> Bar;
    Ref<CanvasGroup> Fade;
    Ref<Image> Icon;
    Ref<Button> Go;
};
// Reflection sees only the members listed here, so a new Ref must be added to the list before a
// path can reach it.
BOOST_DESCRIBE_STRUCT(TestView, (), (Label, Bar, Fade, Icon, Go))

using PrintFields = UiWorld;

// Resolves a dotted path as `print` does: the walk steps through the reflected fields and leaves
// its result in out. A path that does not resolve fails the test with the walker's own error.
Json Print(TestView& v, const std::string& path) {
    std::string err;
    auto w = PathWalk::Parse(path, err);
    EXPECT_TRUE(w) << err;
    w->pos = 1;  // the root segment names the view
    EXPECT_TRUE(TypeOf<TestView>().walk(&v, *w)) << path << ": " << w->error;
    return w->out;
}

TEST_F(PrintFields, UiPseudoFieldsReadTheWidgets) {
    GameObject* g = Node("View", root);
    auto* view = g->AddComponent<TestView>();
    view->Label = g->AddComponent<Text>();
    view->Bar = g->AddComponent<Slider>();
    view->Fade = g->AddComponent<CanvasGroup>();
    view->Icon = g->AddComponent<Image>();
    view->Go = g->AddComponent<Button>();
    view->Label->text = "33%";
    // Above the slider's default range on purpose: the printed value must be the clamped 1.0, not
    // the number passed in.
    view->Bar->SetValue(1.5f);
    view->Fade->alpha = 0.25f;
    view->Icon->color = {1, 0.5f, 0, 1};
    view->Go->interactable = false;

    EXPECT_EQ(Print(*view, "TestView.Label.text"), Json("33%"));
    EXPECT_EQ(Print(*view, "TestView.Bar.value"), Json(1.0f));
    EXPECT_EQ(Print(*view, "TestView.Fade.alpha"), Json(0.25f));
    EXPECT_EQ(Print(*view, "TestView.Icon.color"), (Json{{"r", 1.0f}, {"g", 0.5f}, {"b", 0.0f}, {"a", 1.0f}}));
    EXPECT_EQ(Print(*view, "TestView.Go.interactable"), Json(false));
    EXPECT_EQ(Print(*view, "TestView.Bar.active"), Json(true));

    // The components answer the names themselves too (for callers that skip reflection).
    Json out;
    // The return value says whether the component knows the name, so a slider answers "value" and
    // turns down "text".
    EXPECT_TRUE(view->Bar->PseudoField("value", out));
    EXPECT_EQ(out, Json(1.0f));
    EXPECT_FALSE(view->Bar->PseudoField("text", out));
}

TEST(UiTypes, RegisteredByNameWithTheirFields) {
    // Must come before the lookups, which find types by name in the registry.
    RegisterUiTypes();
    for (const char* name : {"RectTransform", "Canvas", "CanvasGroup", "Image", "Text", "Button", "Slider"})
        EXPECT_NE(TypeRegistry::Get().Find(name), nullptr) << name;
    // An image reads its own fields and those of every graphic.
    const TypeInfo* image = TypeRegistry::Get().Find("Image");
    ASSERT_NE(image, nullptr);
    Image img;
    JsonReader ir;
    image->read(&img, Json::parse(R"({"color":[1,0,0],"raycastTarget":false,"sprite":"ui/a.png"})"), ir);
    EXPECT_TRUE(ir.errors.empty());
    EXPECT_EQ(img.sprite, "ui/a.png");
    EXPECT_FALSE(img.raycastTarget);
    EXPECT_EQ(img.color.g, 0.0f);
    // Content reads a text label's fields strictly.
    Text t;
    JsonReader r;
    TypeOf<Text>().read(&t, Json{{"text", "Go"}, {"fontSize", 60}, {"alignment", 4}}, r);
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(t.text, "Go");
    EXPECT_EQ(t.alignment, TextAlignment::MiddleCenter);
    // The same reader is used again; it held no errors until now, so the one counted is for the
    // misspelt "txt".
    TypeOf<Text>().read(&t, Json{{"txt", "Go"}}, r);
    EXPECT_EQ(r.errors.size(), 1u);
}

using DrawList = UiWorld;

TEST_F(DrawList, BackToFrontWithGroupAlphaApplied) {
    auto* group = root->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Image* panel = Box("Panel", root, {0, 0}, 400);
    panel->color = {1, 0, 0, 0.8f};
    panel->sprite = "ui/panel.png";
    auto* label = Node("Label", &panel->gameObject(), {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}})->AddComponent<Text>();
    label->text = "Hello";
    label->fontSize = 48;
    label->alignment = TextAlignment::UpperLeft;
    Box("Empty", root, {0, 0}, 0);          // zero size: nothing to draw
    auto* hidden = Box("Hidden", root, {0, 0});
    // Alpha 0 drops Hidden itself, but its child must still be visited, because a group that
    // ignores its parents can be visible below it.
    hidden->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
    Image* shown = Box("Shown", &hidden->gameObject(), {0, 0});
    shown->gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    Box("Off", root, {0, 0})->gameObject().SetActive(false);

    GameObject* top = world.CreateObject("Top");
    top->AddComponent<Canvas>()->sortOrder = 1;
    Box("Overlay", top, {0, 0}, 10);

    UiDrawList list = CollectUiDrawList(world, 540, 960);
    EXPECT_EQ(list.screenWidth, 540);
    // Panel, Label, Shown and Overlay. Empty, Hidden and Off add no items.
    ASSERT_EQ(list.items.size(), 4u);
    const UiDrawItem& q = list.items[0];
    EXPECT_EQ(q.kind, UiDrawKind::Quad);
    // The 400-unit panel is 200 pixels wide on this 540 by 960 screen, a scale of one half.
    // Centred on (270, 480), its corner is at 270 - 100 = 170 and 480 - 100 = 380.
    EXPECT_EQ(q.rect, (UiRect{170, 380, 200, 200}));
    // The panel's own alpha times the group's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(q.color.a, 0.4f);
    EXPECT_EQ(q.sprite, "ui/panel.png");
    const UiDrawItem& t = list.items[1];
    EXPECT_EQ(t.kind, UiDrawKind::Text);
    EXPECT_EQ(t.text, "Hello");
    // Font sizes take the same scale as rectangles: 48 * 0.5 = 24.
    EXPECT_FLOAT_EQ(t.fontSizePx, 24);
    EXPECT_EQ(t.rect, q.rect);
    EXPECT_EQ(t.alignment, TextAlignment::UpperLeft);
    EXPECT_FLOAT_EQ(t.color.a, 0.5f);
    EXPECT_FLOAT_EQ(list.items[2].color.a, 1);  // "Shown" ignores the faded groups above
    EXPECT_EQ(list.items[3].rect, (UiRect{267.5f, 477.5f, 5, 5}));  // the higher canvas last
}

}  // namespace

// The type records of this file's own components.
KF_TYPE(TestView)
