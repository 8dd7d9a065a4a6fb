// `keepfire play ...`: the game in a desktop window, in real time (mouse = finger).
#include <filesystem>
#include <algorithm>
#include <cmath>
#include <iostream>

#include "cli.h"
#include "engine/app/app.h"
#include "engine/app/input_recorder.h"
#include "engine/app/script_runner.h"
#include "engine/core/trace.h"
#include "engine/platform/content_audio.h"
#include "engine/platform/controller_rumble.h"
#include "engine/platform/gl_renderer.h"
#include "engine/platform/window.h"
#include "engine/services/prefs.h"
#include "screenshots.h"
#include "stop_signals.h"

namespace cli {
namespace {

// Inside the content pack: the picture the desktop shows for the window (the installed
// launcher's icon is the same picture, see cmake/install.cmake).
constexpr const char* kWindowIconFile = "ui/app_icon.png";
// The installed launcher's name (dist/org.keepfire.keepfire.desktop): the window says it is that
// program, so a dock shows it under the launcher's icon.
constexpr const char* kDesktopId = "org.keepfire.keepfire";

}  // namespace

int Play(const PlayOptions& o) {
    // Ctrl+C or SIGTERM ends the game like closing the window (exit 0): the frame loop stops,
    // the scene is torn down in order and the statistics are printed.
    InstallStopSignals();
    std::string err;
    auto size = engine::ParseWindowSize(o.window, &err);
    if (!size) return Fail(kExitUsage, "--window: " + err);
    Screenshots shots;
    if (!shots.Parse(o.screenshots, err)) return Fail(kExitUsage, err);
    engine::ScriptParse script;
    if (int code = LoadScriptOption(o.script, script); code != kExitOk) return code;
    const std::string dataDir = o.dataDir.empty() ? engine::DefaultDataDir() : o.dataDir;
    if (dataDir.empty())
        return Fail(kExitUsage, "play: no data directory for the saved game: pass --data-dir or set XDG_DATA_HOME or HOME");

    engine::WindowOptions wo;
    wo.width = size->width;
    wo.height = size->height;
    wo.iconFile = std::filesystem::path(o.contentDir) / kWindowIconFile;
    wo.desktopId = kDesktopId;
    auto opened = engine::Window::Open(wo);
    if (!opened.window)
        return Fail(kExitFailure, "play: " + opened.status.error + " (use 'keepfire run --headless' without a display)");
    engine::Window& window = *opened.window;
    if (!window.iconStatus()) PrintError("keepfire: note: " + window.iconStatus().error);
    engine::RendererOptions ro;
    ro.contentDir = o.contentDir;  // the pack's font, else the system's
    auto created = engine::GlRenderer::Create(ro);
    if (!created.renderer) return Fail(kExitFailure, "play: " + created.status.error);
    engine::GlRenderer& renderer = *created.renderer;
    if (!renderer.fontStatus()) PrintError("keepfire: note: " + renderer.fontStatus().error);

    engine::AppConfig cfg;
    cfg.contentDir = o.contentDir;
    cfg.dataDir = dataDir;
    cfg.seed = o.seed;
    cfg.screenWidth = window.drawableWidth();
    cfg.screenHeight = window.drawableHeight();
    cfg.scene = o.scene;
    if (o.prefsWaitMs) cfg.prefsBusyTimeoutMs = *o.prefsWaitMs;
    // A fixed step replays a headless run: its scene switches must fall on the same frames too.
    cfg.waitForSceneLoads = o.dt.has_value();
    auto started = engine::App::Start(cfg);
    if (!started.app) {
        for (const auto& e : started.errors) PrintError(e);
        return Fail(started.exitCode, "cannot start");
    }
    engine::App& app = *started.app;
    engine::World& world = app.world();
    window.SetPauseCallback([&app](bool paused) { app.SetPaused(paused); });
    // Haptic impacts are felt on a game controller where one can rumble (and traced always).
    std::shared_ptr<engine::ControllerRumble> rumble = engine::ControllerRumble::Open();
    if (app.services().haptics) rumble->InstallInto(*app.services().haptics);
    // Pictures and sounds come from the content pack; without a sound device the game is silent.
    renderer.SetContentRoot(app.content().root());
    auto audio = engine::ContentAudio::Open(app.content().root());
    engine::AudioOutput::Scope audioInstalled(*audio);

    // A script acts on the game clock as in a headless run; the mouse still works beside it.
    std::optional<engine::ScriptRunner> runner;
    engine::InputRecorder recorder;
    if (!o.script.empty()) {
        PrintLinesToStdout();
        runner.emplace(script.script, world);
        if (!o.record.empty()) runner->SetRecorder(&recorder);
    }

    engine::FrameStats stats;
    // Where each frame's time goes (with --stats): the game's frame, the draw lists, the GL
    // calls, the swap (where software GL rasterises) and the rest (input, script, frame cap).
    engine::FramePhases phases({"game", "lists", "draw", "swap", "rest"});
    std::vector<double> phase(5);
    engine::Stopwatch sinceLast, inFrame;
    double dt = o.dt.value_or(1.0 / 60.0);  // the first frame has no previous one to measure from
    if (o.dt) world.SetMaximumDeltaTime(std::max(*o.dt, 1.0 / 3.0));
    // A fixed step is paced to the wall clock as well (a replay is watched at the speed it was
    // played), never faster than the game's own frame target.
    const int stepFps = o.dt ? std::max(1, static_cast<int>(std::lround(1.0 / *o.dt))) : 0;
    while (!window.quitRequested() && !StopSignal()) {
        window.PollEvents(world.input());
        if (runner) runner->BeforeFrame(world.time() + dt);
        if (!o.record.empty()) recorder.Pointer(world.time() + dt, world.input().rawDown(), world.input().rawPosition());
        inFrame.Restart();
        app.Frame(dt);
        phase[0] = inFrame.Seconds();
        if (!app.fatalErrors().empty()) break;
        if (runner) {
            runner->AfterFrame();
            if (runner->quitRequested()) break;
        }
        const int w = window.drawableWidth(), h = window.drawableHeight();
        inFrame.Restart();
        engine::DrawList scene = engine::CollectDrawList(world, w, h);
        engine::UiDrawList ui = engine::CollectUiDrawList(world, w, h);
        phase[1] = inFrame.Seconds();
        inFrame.Restart();
        renderer.Draw(scene, ui, w, h);
        phase[2] = inFrame.Seconds();
        if (!shots.empty()) shots.AfterFrame(world.time(), [&] { return renderer.ReadPixels(w, h); });
        inFrame.Restart();
        window.SwapBuffers();
        phase[3] = inFrame.Seconds();
        window.PaceFrame(stepFps ? std::min(stepFps, world.targetFrameRate()) : world.targetFrameRate());
        const double frameSeconds = sinceLast.Seconds();
        sinceLast.Restart();
        dt = o.dt.value_or(frameSeconds);
        if (o.stats && world.time() >= o.statsFrom) {
            stats.Add(frameSeconds);
            phase[4] = frameSeconds - phase[0] - phase[1] - phase[2] - phase[3];
            phases.Add(phase);
        }
    }

    recorder.End(world.time());
    const auto fatal = app.fatalErrors();
    const std::vector<std::string> failures = runner ? runner->failures() : std::vector<std::string>{};
    runner.reset();
    const engine::Status analyticsStatus = CloseAnalytics(app);
    started.app.reset();
    engine::Trace::SetSink(nullptr);
    if (o.stats) {
        std::cerr << "keepfire: stats: " << stats.Summary() << "\n";
        std::cerr << "keepfire: phases: " << phases.Summary() << "\n";
    }
    if (!fatal.empty()) {
        for (const auto& e : fatal) PrintError(e);
        return Fail(kExitUsage, "the game stopped on a content problem");
    }
    int code = kExitOk;
    for (const auto& f : failures) code = Fail(kExitFailure, f);
    for (const auto& f : shots.failures()) code = Fail(kExitFailure, f);
    if (!o.record.empty())
        if (engine::Status st = recorder.Save(o.record); !st) code = Fail(kExitFailure, "--record: " + st.error);
    if (!o.script.empty())
        if (engine::Status st = FlushPrintLines(); !st) code = Fail(kExitFailure, st.error);
    if (!analyticsStatus) code = Fail(kExitFailure, analyticsStatus.error);
    return code;
}

}  // namespace cli
