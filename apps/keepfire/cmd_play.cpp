// `keepfire play ...`: the game in a desktop window, in real time (mouse = finger).
#include <csignal>
#include <iostream>

#include "cli.h"
#include "engine/app/app.h"
#include "engine/platform/controller_rumble.h"
#include "engine/platform/gl_renderer.h"
#include "engine/platform/window.h"
#include "engine/services/prefs.h"
#include "screenshots.h"

namespace cli {
namespace {
// Ctrl+C or a terminating signal ends the game like closing the window: the frame loop stops,
// the scene is torn down in order and the statistics are printed.
volatile std::sig_atomic_t g_stop = 0;
void OnStopSignal(int) { g_stop = 1; }
}  // namespace

int Play(const PlayOptions& o) {
    std::string err;
    auto size = engine::ParseWindowSize(o.window, &err);
    if (!size) return Fail(kExitUsage, "--window: " + err);
    Screenshots shots;
    if (!shots.Parse(o.screenshots, err)) return Fail(kExitUsage, err);
    const std::string dataDir = o.dataDir.empty() ? engine::DefaultDataDir() : o.dataDir;
    if (dataDir.empty())
        return Fail(kExitUsage, "play: no data directory for the saved game: pass --data-dir or set XDG_DATA_HOME or HOME");

    engine::WindowOptions wo;
    wo.width = size->width;
    wo.height = size->height;
    auto opened = engine::Window::Open(wo);
    if (!opened.window)
        return Fail(kExitFailure, "play: " + opened.status.error + " (use 'keepfire run --headless' without a display)");
    engine::Window& window = *opened.window;
    auto created = engine::GlRenderer::Create();
    if (!created.renderer) return Fail(kExitFailure, "play: " + created.status.error);
    engine::GlRenderer& renderer = *created.renderer;
    if (!renderer.fontStatus()) std::cerr << "keepfire: note: " << renderer.fontStatus().error << "\n";

    engine::AppConfig cfg;
    cfg.contentDir = o.contentDir;
    cfg.dataDir = dataDir;
    cfg.seed = o.seed;
    cfg.screenWidth = window.drawableWidth();
    cfg.screenHeight = window.drawableHeight();
    cfg.scene = o.scene;
    auto started = engine::App::Start(cfg);
    if (!started.app) {
        for (const auto& e : started.errors) std::cerr << e << "\n";
        return Fail(started.exitCode, "cannot start");
    }
    engine::App& app = *started.app;
    engine::World& world = app.world();
    window.SetPauseCallback([&app](bool paused) { app.SetPaused(paused); });
    // Haptic impacts are felt on a game controller where one can rumble (and traced always).
    std::shared_ptr<engine::ControllerRumble> rumble = engine::ControllerRumble::Open();
    if (app.services().haptics) rumble->InstallInto(*app.services().haptics);

    engine::FrameStats stats;
    engine::Stopwatch sinceLast;
    double dt = 1.0 / 60.0;  // the first frame has no previous one to measure from
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    while (!window.quitRequested() && !g_stop) {
        window.PollEvents(world.input());
        app.Frame(dt);
        if (!app.fatalErrors().empty()) break;
        const int w = window.drawableWidth(), h = window.drawableHeight();
        renderer.Draw(engine::CollectDrawList(world, w, h), engine::CollectUiDrawList(world, w, h), w, h);
        if (!shots.empty()) shots.AfterFrame(world.time(), [&] { return renderer.ReadPixels(w, h); });
        window.SwapBuffers();
        window.PaceFrame(world.targetFrameRate());
        dt = sinceLast.Seconds();
        sinceLast.Restart();
        if (o.stats) stats.Add(dt);
    }

    const auto fatal = app.fatalErrors();
    started.app.reset();
    if (o.stats) std::cerr << "keepfire: stats: " << stats.Summary() << "\n";
    if (!fatal.empty()) {
        for (const auto& e : fatal) std::cerr << e << "\n";
        return Fail(kExitUsage, "the game stopped on a content problem");
    }
    int code = kExitOk;
    for (const auto& f : shots.failures()) code = Fail(kExitFailure, f);
    return code;
}

}  // namespace cli
