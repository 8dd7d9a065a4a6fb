// How device events become the world's pointer state, pause notifications and the quit flag.
#include <gtest/gtest.h>

#include "engine/platform/device_events.h"

using engine::DeviceEvent;
using engine::DeviceEventRouter;
using engine::Input;
using engine::Vec2;
using T = DeviceEvent::Type;

namespace {

DeviceEvent Ev(T type, Vec2 pos = {}, int64_t finger = 0) {
    DeviceEvent e;
    e.type = type;
    e.position = pos;
    e.finger = finger;
    return e;
}

// One frame as the app runs it: flush the router, then the world's BeginFrame.
struct Frame {
    bool pressed, held, released;
    Vec2 pos;
};
Frame Step(DeviceEventRouter& r, Input& in) {
    r.Flush(in);
    in.BeginFrame();
    return {in.pointerPressed(), in.pointerHeld(), in.pointerReleased(), in.pointerPosition()};
}

TEST(DeviceCoordinates, WindowAndTouchPositionsBecomeBottomLeftPixels) {
    // A 270x480 window drawn at 540x960 (HiDPI): window units scale by 2, y flips.
    const Vec2 p = engine::WindowToPixels(10, 20, 270, 480, 540, 960);
    EXPECT_FLOAT_EQ(p.x, 20);
    EXPECT_FLOAT_EQ(p.y, 920);
    const Vec2 t = engine::TouchToPixels(0.25f, 0.75f, 540, 960);
    EXPECT_FLOAT_EQ(t.x, 135);
    EXPECT_FLOAT_EQ(t.y, 240);
    const Vec2 corner = engine::TouchToPixels(0, 0, 540, 960);
    EXPECT_FLOAT_EQ(corner.y, 960);
}

TEST(DeviceEventRouter, AClickPolledInOneFrameStillPressesAndReleases) {
    DeviceEventRouter r;
    Input in;
    r.Push(Ev(T::MouseDown, {5, 6}));
    r.Push(Ev(T::MouseMove, {7, 8}));
    r.Push(Ev(T::MouseUp, {9, 10}));
    Frame f1 = Step(r, in);
    EXPECT_TRUE(f1.pressed);
    EXPECT_TRUE(f1.held);
    EXPECT_FLOAT_EQ(f1.pos.x, 7);  // the move before the release belongs to this frame
    Frame f2 = Step(r, in);
    EXPECT_TRUE(f2.released);
    EXPECT_FALSE(f2.held);
    EXPECT_FLOAT_EQ(f2.pos.x, 9);
    Frame f3 = Step(r, in);
    EXPECT_FALSE(f3.pressed || f3.held || f3.released);
    EXPECT_EQ(r.pending(), 0u);
}

TEST(DeviceEventRouter, TheFirstFingerIsThePrimaryPointer) {
    DeviceEventRouter r;
    Input in;
    r.Push(Ev(T::FingerDown, {100, 200}, 7));
    EXPECT_TRUE(Step(r, in).pressed);
    // A second finger and the mouse do not take over or release the pointer.
    r.Push(Ev(T::FingerDown, {1, 1}, 8));
    r.Push(Ev(T::FingerMove, {2, 2}, 8));
    r.Push(Ev(T::MouseMove, {3, 3}));
    r.Push(Ev(T::MouseUp, {3, 3}));
    r.Push(Ev(T::FingerUp, {2, 2}, 8));
    r.Push(Ev(T::FingerMove, {110, 210}, 7));
    Frame f = Step(r, in);
    EXPECT_TRUE(f.held);
    EXPECT_FALSE(f.released);
    EXPECT_FLOAT_EQ(f.pos.x, 110);
    EXPECT_FLOAT_EQ(f.pos.y, 210);
    r.Push(Ev(T::FingerUp, {120, 220}, 7));
    f = Step(r, in);
    EXPECT_TRUE(f.released);
    EXPECT_FLOAT_EQ(f.pos.x, 120);
}

TEST(DeviceEventRouter, LosingTheAppReleasesThePointerAndPausesOnce) {
    // Each way of losing the app, and its way back.
    const std::pair<T, T> cases[] = {
        {T::FocusLost, T::FocusGained}, {T::Minimized, T::Restored}, {T::EnterBackground, T::EnterForeground}};
    for (auto [away, back] : cases) {
        SCOPED_TRACE(static_cast<int>(away));
        DeviceEventRouter r;
        Input in;
        std::vector<bool> pauses;
        r.SetPauseCallback([&](bool p) { pauses.push_back(p); });
        r.Push(Ev(T::MouseDown, {1, 1}));
        Step(r, in);
        r.Push(Ev(away));
        r.Push(Ev(away));  // repeated: still one notification
        Frame f = Step(r, in);
        EXPECT_TRUE(f.released);
        EXPECT_TRUE(r.paused());
        // The release that finally arrives after focus came back changes nothing.
        r.Push(Ev(back));
        r.Push(Ev(T::MouseUp, {1, 1}));
        f = Step(r, in);
        EXPECT_FALSE(f.released || f.held);
        EXPECT_FALSE(r.paused());
        EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    }
}

TEST(DeviceEventRouter, StaysPausedWhileAnyReasonHolds) {
    DeviceEventRouter r;
    Input in;
    std::vector<bool> pauses;
    r.SetPauseCallback([&](bool p) { pauses.push_back(p); });
    r.Push(Ev(T::Minimized));
    r.Push(Ev(T::FocusLost));
    r.Push(Ev(T::Restored));  // still unfocused
    Step(r, in);
    EXPECT_TRUE(r.paused());
    r.Push(Ev(T::FocusGained));
    Step(r, in);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST(DeviceEventRouter, ResizeSetsTheScreenSizeAndQuitIsNeverDelayed) {
    DeviceEventRouter r;
    Input in;
    DeviceEvent resize = Ev(T::Resized);
    resize.width = 600;
    resize.height = 1000;
    r.Push(resize);
    r.Push(Ev(T::MouseDown));
    r.Push(Ev(T::MouseUp));  // waits for the next frame
    r.Push(Ev(T::Quit));
    Step(r, in);
    EXPECT_EQ(in.screenWidth(), 600);
    EXPECT_EQ(in.screenHeight(), 1000);
    EXPECT_TRUE(r.quitRequested());
}

}  // namespace
