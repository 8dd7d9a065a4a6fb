// The desktop window: an SDL2 window with an OpenGL ES 3.0 context, its device events routed
// into the world's input, app pause notifications and the frame-rate cap.
//
// Headless screenshots use the same class with `offscreen` set: SDL's offscreen video driver
// gives an EGL pbuffer context with no display server.
//
// The window loop, one frame:
//   window.PollEvents(world.input());            // pointer, screen size, pause, quit
//   world.Step(dt);                              // dt: real time since the last frame
//   renderer.DrawWorld(world, window.drawableWidth(), window.drawableHeight());
//   window.SwapBuffers();
//   window.PaceFrame(world.targetFrameRate());
// with window.SetPauseCallback([&](bool p) { world.SendApplicationPause(p); }) set once.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/input.h"
#include "engine/platform/device_events.h"
#include "engine/platform/frame_timing.h"
#include "engine/services/status.h"

namespace engine {

struct WindowSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const WindowSize&) const = default;
};

// "540x960" -> {540, 960}. Sides from 1 to 16384; anything else is an error that quotes the text.
std::optional<WindowSize> ParseWindowSize(std::string_view text, std::string* error = nullptr);

// Why no display could be used, from the DISPLAY and WAYLAND_DISPLAY values (null or empty:
// unset): a set one is named as unreachable, and only when neither is set is that the reason.
std::string DisplayProblem(const char* display, const char* waylandDisplay);

struct WindowOptions {
    int width = 540;  // portrait by default
    int height = 960;
    std::string title = "Keepfire";
    bool resizable = true;
    bool vsync = true;      // where the driver allows it
    bool offscreen = false; // no display: SDL's offscreen driver, a hidden window
    // A picture (PNG) the desktop shows for the window (title bar, task switcher); empty: none.
    std::filesystem::path iconFile;
    // The desktop's id for the program (its launcher's file name without ".desktop"): the
    // window's X11 WM_CLASS and Wayland app id, so docks match the window to its launcher.
    // Empty: SDL's default (the executable's name). SDL_VIDEO_X11_WMCLASS /
    // SDL_VIDEO_WAYLAND_WMCLASS set in the environment still win.
    std::string desktopId;
};

class Window {
public:
    struct Opened;
    // Opens the window and makes its GL context current. On failure (no display, no GL ES 3.0)
    // the status says what failed; the caller decides whether to go on without a window.
    static Opened Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Polls the device and applies this frame's events to `input` (pointer, screen size).
    // Call once per frame before World::Step.
    void PollEvents(Input& input);
    // Called with true when the app loses focus, is minimised or goes to the background, and
    // with false when it is back. The app forwards it to World::SendApplicationPause.
    void SetPauseCallback(std::function<void(bool paused)> cb) { router_.SetPauseCallback(std::move(cb)); }
    bool quitRequested() const { return router_.quitRequested(); }
    bool paused() const { return router_.paused(); }

    // The size in pixels the renderer draws at (differs from the window size on HiDPI screens).
    int drawableWidth() const;
    int drawableHeight() const;
    bool vsync() const { return vsync_; }
    std::string driverName() const;
    std::string glDescription() const;  // version and renderer strings
    // Whether WindowOptions::iconFile became the window's icon: a picture that is missing or does
    // not decode leaves the desktop's default icon and says why here (the window still opens).
    const Status& iconStatus() const { return iconStatus_; }
    // Shows the picture (PNG, any size; the desktop scales it) as the window's icon. A file that
    // is missing or does not decode is an error naming it, and the icon stays as it was.
    Status SetIcon(const std::filesystem::path& file);

    void SwapBuffers();
    // Waits so that frames start no faster than `targetFps` (the world's target frame rate);
    // no cap when targetFps <= 0.
    void PaceFrame(int targetFps) { cap_.Wait(targetFps); }

private:
    struct Native;
    explicit Window(std::unique_ptr<Native> native);

    std::unique_ptr<Native> native_;
    DeviceEventRouter router_;
    FrameCap cap_;
    bool vsync_ = false;
    Status iconStatus_;
};

struct Window::Opened {
    std::unique_ptr<Window> window;  // null on failure
    Status status;
};

}  // namespace engine
