// The touch joystick: its arithmetic, and a drag through the frame loop (touches that begin on
// the user interface are ignored until released).
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "services/joystick_logic.h"
#include "services/joystick_math.h"

using namespace game;
using engine::Vec2;
using engine::Vec3;

// Checks the joystick first as plain arithmetic and then inside a running world. The arithmetic
// turns a pointer, a centre and a sensitivity in pixels into a strength and a direction. In the
// world tests, Build creates a canvas with one button and the joystick, Frame sets the pointer and
// steps once, and the results are read from the joystick system's shared Data. Settings that a
// test changes are set before Build.
TEST(JoystickMath, StrengthIsTheDragOverTheSensitivity) {
    struct Case {
        Vec2 pointer;
        Vec3 centre;
        float value;
        Vec3 direct;
    };
    const float s = JoystickSensitivity(0.5f, 1080);  // 270 pixels
    EXPECT_FLOAT_EQ(s, 270);
    const Case cases[] = {
        {{370, 500}, {100, 500, 0}, 1, {1, 0, 0}},     // 270 to the right
        {{640, 500}, {100, 500, 0}, 2, {1, 0, 0}},     // 540: strength 2, not limited to 1
        {{100, 230}, {100, 500, 0}, 1, {0, -1, 0}},
        {{100, 500}, {100, 500, 0}, 0, {0, 0, 0}},     // at the centre: no direction
        {{100.001f, 500}, {100, 500, 0}, 0, {0, 0, 0}}, // 1e-5 long or less: no direction
    };
    for (const Case& c : cases) {
        const JoystickDirection d = JoystickDirectionOf(JoystickOffset(c.pointer, c.centre, s));
        EXPECT_NEAR(d.value, c.value, 1e-5f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_TRUE(engine::Approx(d.direct, c.direct)) << c.pointer.x << "," << c.pointer.y;
    }
    // A sensitivity of zero must not be divided by; the offset comes out as zero instead.
    EXPECT_TRUE(engine::Approx(JoystickOffset({50, 50}, {}, 0), Vec3{})) << "no sensitivity: no strength";
    // The static position runs from -1 to 1 across the screen: 0 is the middle, 540 of 1080, and
    // -0.5 is a quarter of the way up, 480 of 1920.
    EXPECT_TRUE(engine::Approx(JoystickStaticCentre({0, -0.5f, 0}, 1080, 1920), Vec3{540, 480, 0}));
    // Viewport positions run from 0 to 1, so 0.25 of 1080 is 270 and 0.5 of 1920 is 960; the z of
    // 9 is dropped.
    EXPECT_TRUE(engine::Approx(JoystickViewportToScreen({0.25f, 0.5f, 9}, 1080, 1920), Vec3{270, 960, 0}));
}

class JoystickWorld : public ::testing::Test {
protected:
    engine::World world;
    std::shared_ptr<JoystickSettings> settings = std::make_shared<JoystickSettings>();
    JoystickLogic* logic = nullptr;

    // A 1080 x 1920 screen with one image (a button) over its lower-left corner.
    void Build(int screenW = 1080, int screenH = 1920) {
        // Set before the joystick exists, since the sensitivity depends on the screen size; zeros
        // stand for a size not yet known.
        world.input().SetScreenSize(screenW, screenH);
        engine::GameObject* ui = world.CreateObject("UI");
        ui->AddComponent<engine::RectTransform>();
        ui->AddComponent<engine::Canvas>();
        engine::GameObject* button = world.CreateObject("Button");
        button->transform().SetParent(&ui->transform(), false);
        auto* rt = button->AddComponent<engine::RectTransform>();
        // Anchors and pivot in the corner make the button cover 0 to 200 on both axes: a touch at
        // (100, 100) hits it, one at (500, 900) does not.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->sizeDelta = {200, 200};
        button->AddComponent<engine::Image>();
        engine::GameObject* sys = world.CreateObject("Joystick");
        sys->AddComponent<JoystickSystem>()->settings = settings;
        logic = sys->AddComponent<JoystickLogic>();
    }
    void Frame(bool down, Vec2 at) {
        world.input().SetPointer(down, at);
        world.Step(1.0 / 60);
    }
    JoystickData& d() { return JoystickSystem::Data(); }
};

TEST_F(JoystickWorld, ADragPublishesItsOffsetAndTheReleaseClearsIt) {
    Build();
    Frame(true, {500, 900});
    EXPECT_TRUE(d().MousePressed);
    EXPECT_FLOAT_EQ(d().Value, 0) << "the first frame of a touch is at the centre";
    EXPECT_TRUE(engine::Approx(d().JoystickPosition, Vec3{500, 900, 0}));
    Frame(true, {770, 900});
    // The pointer moved 270 pixels from where the touch began, which is exactly the sensitivity
    // the default settings give at this width.
    EXPECT_FLOAT_EQ(d().Value, 1);
    EXPECT_TRUE(engine::Approx(d().Direct, Vec3{1, 0, 0}));
    EXPECT_TRUE(engine::Approx(d().MousePosition, Vec3{770, 900, 0}));
    Frame(false, {770, 900});
    EXPECT_FALSE(d().MousePressed);
    EXPECT_FLOAT_EQ(d().Value, 0);
    EXPECT_TRUE(engine::Approx(d().Direct, Vec3{}));
    EXPECT_TRUE(engine::Approx(d().DirectValue, Vec3{1, 0, 0})) << "the raw offset keeps its last value";
}

TEST_F(JoystickWorld, ATouchThatBeginsOnTheInterfaceIsIgnoredUntilReleased) {
    Build();
    Frame(true, {100, 100});  // on the button
    EXPECT_TRUE(d().IsOverUI);
    EXPECT_TRUE(d().BlockInput);
    EXPECT_FALSE(d().MousePressed);
    // IsOverUI follows the pointer, while BlockInput remembers where the touch began; the drag is
    // refused because of the latter.
    Frame(true, {900, 900});  // dragged off it: still blocked
    EXPECT_FALSE(d().IsOverUI);
    EXPECT_FALSE(d().MousePressed);
    EXPECT_FLOAT_EQ(d().Value, 0);
    Frame(false, {900, 900});
    EXPECT_FALSE(d().BlockInput);
    Frame(true, {900, 900});  // a new touch off the interface is a drag again
    EXPECT_TRUE(d().MousePressed);
    Frame(false, {900, 900});
    EXPECT_FALSE(d().IsOverUI) << "no touches: not over the interface";
}

TEST_F(JoystickWorld, AStaticCentreAndALockedJoystick) {
    settings->IsStatic = true;
    settings->StaticViewPosition = {0, -0.5f, 0};
    Build();
    Frame(true, {540, 750});
    EXPECT_TRUE(engine::Approx(d().JoystickPosition, Vec3{540, 480, 0}));
    EXPECT_FLOAT_EQ(d().Value, 1);  // 270 above the centre at once
    d().IsLock = true;
    // 540 above the centre would be strength 2, so the zero can only come from the lock, which
    // takes effect in the middle of a touch.
    Frame(true, {540, 1020});
    EXPECT_FLOAT_EQ(d().Value, 0);
    EXPECT_TRUE(engine::Approx(d().Direct, Vec3{}));
}

// Creation with a zero screen size yields no usable sensitivity. Were that result kept, every drag
// would have strength 0; the drag of 270 reaching 1 shows it is worked out again.
TEST_F(JoystickWorld, ASensitivityUnknownAtCreationIsComputedAtUse) {
    Build(0, 0);  // the screen size is not known yet when the joystick is created
    world.input().SetScreenSize(1080, 1920);
    Frame(true, {500, 900});
    Frame(true, {770, 900});
    EXPECT_FLOAT_EQ(d().Value, 1);
}
