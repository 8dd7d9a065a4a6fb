// SDL2 backend of Window.
#include <SDL2/SDL.h>
#include <GLES3/gl3.h>

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/image_file.h"
#include "engine/platform/window.h"

namespace engine {

// Splits at the first x and needs both halves to be whole numbers up to their last character.
// "540x960x2" leaves "960x2" as the height, where parsing stops at the second x, so it is refused.
// A sign or space in front is not skipped, except a minus: "-5x10" parses and then fails the range
// check.
std::optional<WindowSize> ParseWindowSize(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<WindowSize> {
        if (error) *error = "window size \"" + std::string(text) + "\": " + why;
        return std::nullopt;
    };
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return fail("expected WIDTHxHEIGHT, e.g. 540x960");
    auto number = [](std::string_view s, int& out) {
        if (s.empty()) return false;
        // A number too big for int comes back as an error code, so "99999999999x1" gets the
        // whole-numbers message and not the range one.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size();
    };
    WindowSize size;
    if (!number(text.substr(0, x), size.width) || !number(text.substr(x + 1), size.height))
        return fail("expected WIDTHxHEIGHT with whole numbers, e.g. 540x960");
    constexpr int kMax = 16384;
    if (size.width < 1 || size.height < 1 || size.width > kMax || size.height > kMax)
        return fail("each side must be from 1 to " + std::to_string(kMax));
    return size;
}

// Owns the SDL window, its GL context and one start of the SDL video and event subsystems. Create
// it only after SDL_InitSubSystem has succeeded, because the destructor always gives that start
// back.
struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    // The drawable size last handed to the router. While sizeSent is false the size is reported
    // whatever it is, so the first poll always tells the input its screen size.
    bool sizeSent = false;
    int lastW = 0, lastH = 0;

    ~Native() {
        // The context goes before the window it was made for, and the video subsystem last, since
        // both calls need it. SDL counts subsystem starts, so another user of SDL video in the
        // process keeps it running.
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

// Only builds the text; it does not try to connect. An empty value counts as unset, so ":0" with
// an empty Wayland value gives "DISPLAY=':0' could not be reached; is that X server running?".
std::string DisplayProblem(const char* display, const char* waylandDisplay) {
    auto set = [](const char* v) { return v && *v; };
    auto named = [](const char* var, const char* v) { return std::string(var) + "='" + v + "'"; };
    if (set(display) && set(waylandDisplay))
        return "neither " + named("DISPLAY", display) + " nor " + named("WAYLAND_DISPLAY", waylandDisplay) +
               " could be reached; is the display server running?";
    if (set(display)) return named("DISPLAY", display) + " could not be reached; is that X server running?";
    if (set(waylandDisplay))
        return named("WAYLAND_DISPLAY", waylandDisplay) + " could not be reached; is that compositor running?";
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

Window::Window(std::unique_ptr<Native> native) : native_(std::move(native)) {}
// Defined here because the header only declares Native, and unique_ptr needs the complete type to
// delete it.
Window::~Window() = default;

// Works in a fixed order: hints and environment, SDL start, GL attributes, window, context,
// version check, then icon and swap interval. Once native exists, each early return destroys it,
// which undoes whatever had been made by then.
Window::Opened Window::Open(const WindowOptions& options) {
    if (options.width < 1 || options.height < 1)
        return {nullptr, Status::Error("window: size " + std::to_string(options.width) + "x" +
                                       std::to_string(options.height) + " is not positive")};
    // An SDL_VIDEODRIVER set in the environment still wins over this default. The hint is
    // put back after start-up so that a later visible window does not inherit it.
    const char* oldHint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // Copied into a string because the pointer belongs to SDL and may not survive the SDL_SetHint
    // call below.
    const std::string previousDriverHint = oldHint ? oldHint : "";
    const bool hadDriverHint = oldHint != nullptr;
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    // Touch input is taken from finger events; the mouse events SDL derives from them are dropped
    // below, so do not make it derive touches from the mouse either.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads the window class from these variables when a window is created.
    if (!options.desktopId.empty()) {
        // The last argument is SDL's overwrite flag: 0 leaves a value that is already in the
        // environment alone.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.desktopId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.desktopId.c_str(), 0);
    }
    const bool initOk = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    // Runs before the result of the start is looked at, so a failed start puts the hint back too.
    // Null stands for a hint that was not set before, which differs from an empty one.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, hadDriverHint ? previousDriverHint.c_str() : nullptr);
    const std::string problem = DisplayProblem(SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"));
    if (!initOk)
        return {nullptr, Status::Error(std::string("window: no display (SDL video init failed: ") + SDL_GetError() +
                                       (options.offscreen ? "" : "; " + problem) + ")")};
    // From here on Native's destructor balances the successful SDL_InitSubSystem. The return above
    // comes earlier because a failed start leaves nothing to give back.
    auto native = std::make_unique<Native>();
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL falls back to an invisible driver when there is no display server; a window the user
    // cannot see is a failure unless it was asked for.
    if (!options.offscreen && (driver == "offscreen" || driver == "dummy"))
        return {nullptr, Status::Error("window: no display (SDL chose the \"" + driver + "\" video driver: " +
                                       problem + ")")};

    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // With high DPI allowed the drawable can have more pixels than the window has units, which is
    // why PollEvents reads both sizes and converts mouse positions.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
    if (!native->window)
        return {nullptr, Status::Error(std::string("window: cannot create a ") + std::to_string(options.width) +
                                       "x" + std::to_string(options.height) + " window on \"" + driver +
                                       "\": " + SDL_GetError())};
    native->gl = SDL_GL_CreateContext(native->window);
    if (!native->gl)
        return {nullptr, Status::Error(std::string("window: no OpenGL ES 3.0 context on \"") + driver +
                                       "\": " + SDL_GetError())};
    if (SDL_GL_MakeCurrent(native->window, native->gl) != 0)
        return {nullptr, Status::Error(std::string("window: cannot make the GL context current: ") +
                                       SDL_GetError())};
    // GL_MAJOR_VERSION is a query that ES 2.0 does not know. Such a context leaves the variable
    // untouched, so starting from 0 makes the check below refuse it.
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (major < 3)
        return {nullptr, Status::Error("window: the GL context is not OpenGL ES 3.0 or later (" +
                                       std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ")")};

    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<Window> w(new Window(std::move(native)));
    if (!options.iconFile.empty()) w->iconStatus_ = w->SetIcon(options.iconFile);
    if (options.vsync && !options.offscreen) {
        // Adaptive sync first (tears instead of stalling on a late frame), then plain sync.
        w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
        if (!w->vsync_) Log::Info("window: vsync not available; the frame-rate cap alone paces frames");
    } else {
        // Set explicitly because a driver's default interval may be 1, which would make swaps wait
        // although vsync was declined or the window is hidden.
        SDL_GL_SetSwapInterval(0);
    }
    Log::Info("window: " + driver + ", " + w->glDescription());
    return {std::move(w), Status::Ok()};
}

// Asks SDL on each call instead of keeping a copy, so the answer follows resizes and moves between
// screens of different density.
int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
    return h;
}

std::string Window::driverName() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

std::string Window::glDescription() const {
    auto str = [](GLenum e) {
        // glGetString returns null when no context is current; the "?" keeps that from reaching
        // the std::string constructor.
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VERSION) + " on " + str(GL_RENDERER);
}

// The window is touched only after decoding and wrapping have both worked, so an error leaves the
// earlier icon in place.
Status Window::SetIcon(const std::filesystem::path& file) {
    // The surface made below borrows these pixels without copying them, so loaded has to live
    // until SDL_FreeSurface. Freeing the surface does not free the pixels.
    LoadedImage loaded = LoadImageFile(file);
    if (!loaded.status) return Status::Error("window icon: " + loaded.status.error);
    RgbaImage& img = loaded.image;
    // Bytes in memory order R, G, B, A: SDL's ABGR8888 on a little-endian machine, RGBA8888 on
    // a big-endian one; SDL_PIXELFORMAT_RGBA32 names whichever it is.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32,
                                                              img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Status::Error("window icon: " + file.string() + ": " + SDL_GetError());
    SDL_SetWindowIcon(native_->window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
    return Status::Ok();
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(native_->window); }

// Drains SDL's queue, turns what matters into DeviceEvents for the router, adds a resize if the
// drawable changed, and then flushes them to the input in one go. Positions are converted to
// drawable pixels here, so the router gets mouse and touch in the same units.
void Window::PollEvents(Input& input) {
    using T = DeviceEvent::Type;
    // Read once before the loop, so the pointer positions of this call and the size reported at
    // its end rest on the same numbers.
    int winW = 0, winH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(native_->window, &winW, &winH);
    SDL_GL_GetDrawableSize(native_->window, &drawW, &drawH);
    auto push = [&](T type, Vec2 pos = {}, int64_t finger = 0) {
        DeviceEvent e;
        e.type = type;
        e.position = pos;
        e.finger = finger;
        router_.Push(e);
    };
    // Window events carry the id of their window; those of another SDL window in the process are
    // skipped.
    const Uint32 self = SDL_GetWindowID(native_->window);

    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: push(T::Quit); break;
            case SDL_APP_TERMINATING: push(T::Quit); break;
            case SDL_APP_WILLENTERBACKGROUND:
            // SDL announces both the start and the end of each move to or from the background.
            // Both push the same event, so the router can get it twice for one change.
            case SDL_APP_DIDENTERBACKGROUND: push(T::EnterBackground); break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND: push(T::EnterForeground); break;
            case SDL_WINDOWEVENT:
                if (ev.window.windowID != self) break;
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: push(T::FocusLost); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: push(T::FocusGained); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: push(T::Minimized); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN: push(T::Restored); break;
                    // SDL sends SDL_QUIT by itself only when the last window closes. Handling the
                    // close here too makes it count while other windows are open.
                    case SDL_WINDOWEVENT_CLOSE: push(T::Quit); break;
                    default: break;
                }
                break;
            // SDL reports a touch a second time as a mouse event from SDL_TOUCH_MOUSEID: the
            // finger event is the one taken.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Only the left button acts as the pointer; other buttons are dropped.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                push(ev.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp,
                     WindowToPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), winW, winH,
                                    drawW, drawH));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                push(T::MouseMove, WindowToPixels(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y),
                                                  winW, winH, drawW, drawH));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                // SDL gives touch positions as fractions of the window, so the drawable size is
                // enough to convert them, unlike mouse positions. The finger id goes along so that
                // simultaneous touches stay apart.
                push(ev.type == SDL_FINGERDOWN ? T::FingerDown : ev.type == SDL_FINGERUP ? T::FingerUp : T::FingerMove,
                     TouchToPixels(ev.tfinger.x, ev.tfinger.y, drawW, drawH), static_cast<int64_t>(ev.tfinger.fingerId));
                break;
            default: break;
        }
    }
    // The viewport follows the drawable size; the input reports it as the screen size.
    if (!native_->sizeSent || drawW != native_->lastW || drawH != native_->lastH) {
        // Built by hand because push has no parameters for width and height.
        DeviceEvent e;
        e.type = T::Resized;
        e.width = drawW;
        e.height = drawH;
        router_.Push(e);
        native_->sizeSent = true;
        native_->lastW = drawW;
        native_->lastH = drawH;
    }
    // Comes after the resize is pushed, so a new size reaches the input in the same frame as the
    // pointer events.
    router_.Flush(input);
}

}  // namespace engine
