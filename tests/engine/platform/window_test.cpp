/*
 * Checks how a window size is parsed from text and how the SDL window reports its size, takes an
 * icon and refuses to open. The tests that use the GL window share the one 64x64 offscreen window
 * held by plat_test::Gl, so what one test does to it is still there for the next. A refused open
 * is expected as a null window together with a status whose error names the cause.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/window.h"
#include "gl_render_support.h"

using engine::ParseWindowSize;
using engine::WindowSize;

namespace {

TEST(ParseWindowSize, AcceptsWidthByHeightAndExplainsEverythingElse) {
    EXPECT_EQ(ParseWindowSize("540x960"), (WindowSize{540, 960}));
    EXPECT_EQ(ParseWindowSize("1080X1920"), (WindowSize{1080, 1920}));
    // Covers a missing side, zero, a negative, an inner space, a third number, letters, a side
    // that is too large and a fraction.
    for (const char* bad : {"", "540", "540x", "x960", "0x960", "540x-1", "54 0x960", "540x960x2", "abcxdef",
                            "99999x10", "540.5x960"}) {
        std::string err;
        EXPECT_FALSE(ParseWindowSize(bad, &err)) << bad;
        // The message must quote the input as given; for the empty string that is a bare pair of
        // quotes.
        EXPECT_NE(err.find(std::string("\"") + bad + "\""), std::string::npos) << err;
    }
}

TEST(Window, OffscreenWindowReportsItsSizeToTheInput) {
    KF_REQUIRE_GL();
    engine::Window& w = *plat_test::Gl::Get().window;
    EXPECT_EQ(w.drawableWidth(), 64);
    EXPECT_EQ(w.drawableHeight(), 64);
    engine::Input input;
    // A new Input learns the screen size from this call, so it has to come before the checks
    // below.
    w.PollEvents(input);
    EXPECT_EQ(input.screenWidth(), 64);
    EXPECT_EQ(input.screenHeight(), 64);
    EXPECT_FALSE(w.quitRequested());
    EXPECT_FALSE(w.paused());
    EXPECT_NE(w.glDescription().find("OpenGL ES"), std::string::npos) << w.glDescription();
}

TEST(Window, AVisibleWindowWithoutADisplayIsAClearError) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
    KF_REQUIRE_GL();  // the offscreen window is open already: SDL video is up on its driver
    engine::WindowOptions o;
    auto opened = engine::Window::Open(o);
    EXPECT_EQ(opened.window, nullptr);
    EXPECT_NE(opened.status.error.find("no display"), std::string::npos) << opened.status.error;
}

TEST(Window, TheContentPacksIconBecomesTheWindowsIcon) {
    KF_REQUIRE_GL();
    engine::Window& w = *plat_test::Gl::Get().window;
    EXPECT_TRUE(w.iconStatus()) << "no icon asked for is no problem";
    const engine::Status ok = w.SetIcon(std::string(KF_CONTENT_DIR) + "/ui/app_icon.png");
    EXPECT_TRUE(ok) << ok.error;
    // A missing or broken picture is an error naming it; the window is unharmed.
    for (const std::string bad : {std::string("/nonexistent/icon.png"), std::string(KF_CONTENT_DIR) + "/scenes/Game.json"}) {
        const engine::Status st = w.SetIcon(bad);
        EXPECT_FALSE(st);
        EXPECT_NE(st.error.find(bad), std::string::npos) << st.error;
    }
    EXPECT_EQ(w.drawableWidth(), 64);
}

TEST(Window, RejectsANonPositiveSize) {
    engine::WindowOptions o;
    // Only the width is changed: the 0x960 in the expected message takes its height from the
    // default options. The size is refused without a GL guard in this test.
    o.width = 0;
    auto opened = engine::Window::Open(o);
    EXPECT_EQ(opened.window, nullptr);
    EXPECT_NE(opened.status.error.find("0x960"), std::string::npos) << opened.status.error;
}

}  // namespace
