// `keepfire run --headless ...`: the game with a fixed step, scripted input and a trace.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli.h"
#include "engine/app/app.h"
#include "engine/app/headless.h"
#include "engine/app/input_recorder.h"
#include "engine/core/bot.h"
#include "engine/app/trace_output.h"
#include "engine/core/trace.h"
#include "engine/platform/content_audio.h"
#include "engine/platform/gl_renderer.h"
#include "engine/platform/window.h"
#include "screenshots.h"
#include "stop_signals.h"

namespace cli {
namespace {

// An offscreen GL context for --screenshot, opened before the run so a machine that cannot
// render fails at once instead of after the whole run.
struct Offscreen {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
};

bool OpenOffscreen(int w, int h, const std::string& contentDir, Offscreen& out, std::string& error) {
    engine::WindowOptions wo;
    wo.width = w;
    wo.height = h;
    wo.offscreen = true;
    wo.vsync = false;
    auto opened = engine::Window::Open(wo);
    if (!opened.window) {
        error = "--screenshot needs an offscreen GL ES 3.0 context: " + opened.status.error;
        return false;
    }
    engine::RendererOptions ro;
    ro.contentDir = contentDir;  // the pack's font, else the system's
    auto created = engine::GlRenderer::Create(ro);
    if (!created.renderer) {
        error = "--screenshot: " + created.status.error;
        return false;
    }
    if (!created.renderer->fontStatus()) PrintError("keepfire: note: " + created.renderer->fontStatus().error);
    out.window = std::move(opened.window);
    out.renderer = std::move(created.renderer);
    return true;
}

}  // namespace

// Without --trace the run still shows what the script asked to print: its `print` lines go to
// standard output, the rest of the trace nowhere.
void PrintLinesToStdout() {
    engine::Trace::SetSink([](const std::string& line) {
        // Emit writes frame, time, then kind: the first "kind" member is the line's own.
        const size_t at = line.find("\"kind\":");
        if (at == std::string::npos) return;
        if (line.compare(at + 7, 7, "\"print\"") == 0 || line.compare(at + 7, 5, "\"bot\"") == 0) std::cout << line << '\n';
    });
}

engine::Status FlushPrintLines() {
    errno = 0;
    std::cout.flush();
    if (std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout)) return engine::Status::Ok();
    return engine::Status::Error(std::string("writing the print lines to standard output failed") +
                                 (errno ? std::string(": ") + std::strerror(errno) : std::string()));
}

engine::Status CloseAnalytics(engine::App& app) {
    engine::Analytics* analytics = app.services().analytics.get();
    return analytics ? analytics->Close() : engine::Status::Ok();
}

int LoadScriptOption(const std::string& file, engine::ScriptParse& out) {
    if (file.empty()) return kExitOk;
    out = engine::LoadScript(file);
    if (out.ok()) return kExitOk;
    for (const auto& e : out.errors) PrintError(e);
    if (out.fileRefused) return Fail(kExitUsage, "the script cannot be used; nothing was run");
    const size_t n = out.errorCount;
    const std::string shown = n > out.errors.size() ? " (the first " + std::to_string(out.errors.size()) + " are shown)" : "";
    return Fail(kExitUsage, "the script has " + std::to_string(n) + " bad line" + (n == 1 ? "" : "s") + shown +
                                "; nothing was run");
}

int RunHeadless(const RunOptions& o) {
    // First, so a signal at any later point stops the run cleanly instead of killing it.
    InstallStopSignals();
    std::string err;
    auto screen = engine::ParseWindowSize(o.screen, &err);
    if (!screen) return Fail(kExitUsage, "--screen: " + err);
    Screenshots shots;
    if (!shots.Parse(o.screenshots, err)) return Fail(kExitUsage, err);

    engine::ScriptParse script;
    if (int code = LoadScriptOption(o.script, script); code != kExitOk) return code;

    Offscreen offscreen;
    if (!shots.empty() && !OpenOffscreen(screen->width, screen->height, o.contentDir, offscreen, err))
        return Fail(kExitFailure, err);

    // The trace is on before the scene loads: its creation hooks log too.
    std::unique_ptr<engine::TraceOutput> trace;
    if (o.trace) {
        engine::Status st;
        trace = engine::TraceOutput::Open(*o.trace, o.traceEvents, st);
        if (!trace) return Fail(kExitFailure, st.error);
    } else {
        PrintLinesToStdout();
    }

    engine::AppConfig cfg;
    cfg.contentDir = o.contentDir;
    cfg.dataDir = o.dataDir;  // none: prefs in memory, so a run never depends on earlier runs
    cfg.seed = o.seed;
    cfg.screenWidth = screen->width;
    cfg.screenHeight = screen->height;
    cfg.scene = o.scene;
    if (o.prefsWaitMs) cfg.prefsBusyTimeoutMs = *o.prefsWaitMs;
    cfg.waitForSceneLoads = true;
    auto started = engine::App::Start(cfg);
    if (!started.app) {
        if (trace) (void)trace->Close();
        engine::Trace::SetSink(nullptr);
        for (const auto& e : started.errors) PrintError(e);
        return Fail(started.exitCode, started.exitCode == kExitUsage ? "the content has problems; nothing was run"
                                                                     : "cannot start");
    }
    engine::App& app = *started.app;
    // Headless runs decode the sounds they play (a broken file is logged) and sound nothing.
    auto audio = engine::ContentAudio::Open(app.content().root(), {.silent = true});
    engine::AudioOutput::Scope audioInstalled(*audio);
    if (offscreen.renderer) offscreen.renderer->SetContentRoot(app.content().root());

    std::unique_ptr<engine::Bot> bot;
    if (!o.bot.empty()) bot = engine::CreateBot({.skill = o.bot, .levels = o.botLevels, .seed = o.seed});
    engine::InputRecorder recorder;

    engine::FrameStats stats;
    engine::Stopwatch frameClock;
    engine::HeadlessOptions ho;
    ho.bot = bot.get();
    ho.recorder = o.record.empty() ? nullptr : &recorder;
    ho.dt = o.dt;
    ho.frames = o.frames;
    ho.seconds = o.seconds;
    ho.script = o.script.empty() ? nullptr : &script.script;
    ho.afterFrame = [&](engine::App& a) {
        if (o.stats) stats.Add(frameClock.Seconds());
        if (!shots.empty()) {
            const int w = screen->width, h = screen->height;
            shots.AfterFrame(a.world().time(), [&] {
                return offscreen.renderer->DrawToImage(engine::CollectDrawList(a.world(), w, h),
                                                       engine::CollectUiDrawList(a.world(), w, h), w, h);
            });
        }
        frameClock.Restart();
    };
    ho.stopRequested = [] { return StopSignal() != 0; };
    engine::HeadlessResult r = engine::RunHeadless(app, ho);

    // Before the trace closes, so what was lost is in it too.
    const engine::Status analyticsStatus = CloseAnalytics(app);
    engine::Status traceStatus = trace ? trace->Close() : engine::Status::Ok();
    engine::Trace::SetSink(nullptr);
    started.app.reset();

    if (o.stats) std::cerr << "keepfire: stats: " << stats.Summary() << "\n";
    // A long script ended early would list thousands: the first few say what happened.
    constexpr size_t kMaxUnreachedNotes = 20;
    for (size_t i = 0; i < r.unreached.size() && i < kMaxUnreachedNotes; ++i) PrintError("keepfire: note: " + r.unreached[i]);
    if (r.unreached.size() > kMaxUnreachedNotes)
        PrintError("keepfire: note: and " + std::to_string(r.unreached.size() - kMaxUnreachedNotes) +
                   " more commands were not reached");
    for (const auto& u : shots.Unreached()) PrintError("keepfire: note: " + u);
    if (!r.fatal.empty()) {
        for (const auto& e : r.fatal) PrintError(e);
        return Fail(kExitUsage, "the run stopped on a content problem at frame " + std::to_string(r.frames));
    }
    int code = kExitOk;
    for (const auto& f : r.failures) code = Fail(kExitFailure, f);
    if (!r.botError.empty()) code = Fail(kExitFailure, "bot: " + r.botError);
    if (!o.record.empty())
        if (engine::Status st = recorder.Save(o.record); !st) code = Fail(kExitFailure, "--record: " + st.error);
    for (const auto& f : shots.failures()) code = Fail(kExitFailure, f);
    if (!traceStatus) code = Fail(kExitFailure, traceStatus.error);
    if (!o.trace)
        if (engine::Status st = FlushPrintLines(); !st) code = Fail(kExitFailure, st.error);
    if (!analyticsStatus) code = Fail(kExitFailure, analyticsStatus.error);
    if (r.failedSaves)
        code = Fail(kExitFailure, std::to_string(r.failedSaves) + " save" + (r.failedSaves == 1 ? "" : "s") +
                                      " failed, progress was not kept (last: " + r.saveError + ")");
    if (r.stopped) {
        // The shell's convention for a process ended by a signal, though this one ended itself.
        const int sig = StopSignal();
        return Fail(128 + sig, std::string("stopped by ") + StopSignalName(sig) + " after frame " +
                                   std::to_string(r.frames) + "; the trace is complete up to it");
    }
    return code;
}

}  // namespace cli
