// The game in a browser page: the desktop's `play` loop driven by the browser's frame callback
// (emscripten_set_main_loop), on the same window, renderer, audio and app.
//
// The page (web/shell.html) mounts the saved game's folder /data on IndexedDB and loads it before
// main runs; the content pack is preloaded at /content. Arguments come from the page's query:
// `--trace-console` (the trace as console lines), `--trace-events`, `--seed N`.
//
// Hooks for the page and its tests (JavaScript through Module.ccall):
//   kf_button_point(PATH) -> "x y" in CSS pixels from the canvas's top-left: where a finger
//                            reaches the button VIEW.FIELD (the script's `click` finds it so).
//   kf_screen_point(PATH) -> the same for a scene object or world point (`press-at`).
//   kf_print(PATH)        -> the value at PATH as JSON (the script's `print`).
// Either gives "!" and what went wrong when the path does not lead there (nothing is logged:
// a page polls them while the game is still loading).
//   kf_stats(RESET)       -> the frame statistics since the last reset ("frames N  avg ..."),
//                            the time between frames and, after "|", the time inside them.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/app.h"
#include "engine/app/print_path.h"
#include "engine/app/screen_points.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/platform/content_audio.h"
#include "engine/platform/frame_timing.h"
#include "engine/platform/ui_font.h"
#include "engine/platform/gl_renderer.h"
#include "engine/platform/window.h"
#include "engine/services/prefs.h"
#include "game/register_game.h"

namespace {

// Where the page puts things (web/shell.html mounts and preloads them).
constexpr const char* kContentDir = "/content";
constexpr const char* kDataDir = "/data";
// While the page is hidden the browser stops animation frames; frames then run from a timer
// this far apart, so the pause hook and its saves happen at once and the game costs little.
constexpr int kHiddenFrameMs = 250;

struct Game {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    engine::App::Started started;
    std::shared_ptr<engine::ContentAudio> audio;
    std::optional<engine::AudioOutput::Scope> audioInstalled;
    engine::FrameStats between, inside;
    engine::Stopwatch sinceLast;
    double dt = 1.0 / 60.0;  // the first frame has no previous one to measure from
    int64_t savedWrites = 0;
    bool stopped = false;
    std::string text;  // the last string handed to JavaScript
};
Game* g_game = nullptr;

void ShowError(const std::string& message) {
    std::cerr << "keepfire: " << message << std::endl;
    EM_ASM({ if (Module.kfFatal) Module.kfFatal(UTF8ToString($0)); }, message.c_str());
}

// The saved game is copied to IndexedDB after every frame that wrote it (and at once when the
// page hides): the page may be closed at any moment after.
void PersistIfSaved(Game& game) {
    engine::PrefsStore* prefs = game.started.app->services().prefs.get();
    if (!prefs || prefs->writes() == game.savedWrites) return;
    game.savedWrites = prefs->writes();
    EM_ASM({ Module.kfPersist(); });
}

void Frame() {
    Game& game = *g_game;
    if (game.stopped) return;
    engine::Stopwatch work;
    engine::App& app = *game.started.app;
    engine::World& world = app.world();
    engine::Trace::SetClock(world.frameCount() + 1, world.time() + game.dt);
    game.window->PollEvents(world.input());
    app.Frame(game.dt);
    if (!app.fatalErrors().empty()) {
        for (const auto& e : app.fatalErrors()) ShowError(e);
        ShowError("the game stopped on a content problem");
        game.stopped = true;
        emscripten_cancel_main_loop();
        return;
    }
    const int w = game.window->drawableWidth(), h = game.window->drawableHeight();
    game.renderer->Draw(engine::CollectDrawList(world, w, h), engine::CollectUiDrawList(world, w, h), w, h);
    PersistIfSaved(game);
    game.inside.Add(work.Seconds());
    game.dt = game.sinceLast.Seconds();
    game.sinceLast.Restart();
    game.between.Add(game.dt);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!g_game || g_game->stopped) return EM_FALSE;
    // The window's own handler has queued the hidden/shown event; a frame now delivers it to
    // the pause hook before the browser stops animation frames.
    if (e->hidden) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kHiddenFrameMs);
    else emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    Frame();
    return EM_FALSE;
}

// Browsers start Web Audio suspended and let a page resume it only inside a user gesture (a
// touch's end, a click, a key): each such event resumes the OpenAL contexts' audio. The page's
// tests read the state with Module.kfAudioState().
EM_JS(void, InstallAudioUnlock, (), {
    var contexts = function() {
        var out = [];
        if (typeof AL !== 'undefined' && AL.contexts)
            for (var id in AL.contexts)
                if (AL.contexts[id] && AL.contexts[id].audioCtx) out.push(AL.contexts[id].audioCtx);
        return out;
    };
    var resume = function() {
        contexts().forEach(function(c) { if (c.state === 'suspended') c.resume(); });
    };
    ['pointerup', 'touchend', 'mouseup', 'click', 'keydown'].forEach(function(t) {
        document.addEventListener(t, resume, true);
    });
    Module.kfAudioState = function() {
        var c = contexts();
        return c.length ? c[0].state : 'none';
    };
});

bool Arg(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}
const char* Value(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return nullptr;
}

// CSS pixels from the canvas's top-left for a screen point (pixels, origin bottom-left).
std::string CssPoint(engine::Vec2 p) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const int w = g_game->window->drawableWidth(), h = g_game->window->drawableHeight();
    const double x = w > 0 ? p.x * cssW / w : 0, y = h > 0 ? (h - p.y) * cssH / h : 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f %.1f", x, y);
    return buf;
}

// A path's screen point for the page's tests, or "!" and why there is none.
std::string PointText(const engine::PathScreen& p) {
    return p.ok() ? CssPoint(p.point) : "!" + (p.pathError.empty() ? p.screenError : p.pathError);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* kf_button_point(const char* path) {
    g_game->text = PointText(engine::PathButtonPoint(g_game->started.app->world(), path));
    return g_game->text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* kf_screen_point(const char* path) {
    g_game->text = PointText(engine::PathScreenPoint(g_game->started.app->world(), path));
    return g_game->text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* kf_print(const char* path) {
    engine::PathValue v = engine::ResolvePath(g_game->started.app->world(), path);
    g_game->text = v.ok ? v.value.dump() : "!" + v.error;
    return g_game->text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* kf_stats(int reset) {
    g_game->text = g_game->between.Summary() + " | " + g_game->inside.Summary();
    if (reset) {
        g_game->between.Clear();
        g_game->inside.Clear();
    }
    return g_game->text.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    if (Arg(argc, argv, "--trace-console")) {
        engine::Trace::SetSink([](const std::string& line) { std::cout << line << std::endl; });
        engine::Trace::SetEventsEnabled(Arg(argc, argv, "--trace-events"));
    }
    static Game game;
    g_game = &game;

    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    engine::WindowOptions wo;
    wo.width = cssW >= 1 ? static_cast<int>(cssW) : 540;
    wo.height = cssH >= 1 ? static_cast<int>(cssH) : 960;
    auto opened = engine::Window::Open(wo);
    if (!opened.window) {
        ShowError(opened.status.error + " (this browser has no WebGL 2)");
        return 1;
    }
    game.window = std::move(opened.window);
    engine::RendererOptions ro;
    ro.fontPath = std::string(kContentDir) + "/" + engine::kPackFontFile;
    auto created = engine::GlRenderer::Create(ro);
    if (!created.renderer) {
        ShowError(created.status.error);
        return 1;
    }
    game.renderer = std::move(created.renderer);
    if (!game.renderer->fontStatus()) ShowError("note: " + game.renderer->fontStatus().error);

    engine::AppConfig cfg;
    cfg.contentDir = kContentDir;
    cfg.dataDir = kDataDir;
    if (const char* seed = Value(argc, argv, "--seed")) cfg.seed = std::strtoull(seed, nullptr, 10);
    cfg.screenWidth = game.window->drawableWidth();
    cfg.screenHeight = game.window->drawableHeight();
    game.started = engine::App::Start(cfg);
    if (!game.started.app) {
        for (const auto& e : game.started.errors) ShowError(e);
        ShowError("cannot start");
        return 1;
    }
    engine::App& app = *game.started.app;
    game.savedWrites = app.services().prefs ? app.services().prefs->writes() : 0;
    game.window->SetPauseCallback([&app](bool paused) { app.SetPaused(paused); });
    game.renderer->SetContentRoot(app.content().root());
    // Web Audio starts suspended until the player's first touch, click or key (web/shell.html).
    game.audio = engine::ContentAudio::Open(app.content().root());
    game.audioInstalled.emplace(*game.audio);
    InstallAudioUnlock();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    EM_ASM({ if (Module.kfStarted) Module.kfStarted(); });
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    return 0;
}
