#include "engine/app/headless.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/app/script_runner.h"

namespace engine {
namespace {
// A time limit is reached when the clock is within this of it (see ScriptRunner).
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

HeadlessResult RunHeadless(App& app, const HeadlessOptions& o) {
    static const Script kEmpty;
    const Script& script = o.script ? *o.script : kEmpty;
    World& world = app.world();
    ScriptRunner runner(script, world);
    // A fixed step is taken as given: the world's cap on long frames is for real time only.
    world.SetMaximumDeltaTime(std::max(o.dt, 1.0 / 3.0));
    const bool untilScriptEnd = !o.frames && !o.seconds && !script.commands.empty();
    const double seconds = o.seconds ? *o.seconds : kDefaultHeadlessSeconds;

    HeadlessResult r;
    const int64_t startFrame = world.frameCount();
    const double startTime = world.time();
    for (;;) {
        runner.BeforeFrame(world.time() + o.dt);
        app.Frame(o.dt);
        runner.AfterFrame();
        if (o.afterFrame) o.afterFrame(app);
        r.frames = world.frameCount() - startFrame;
        r.time = world.time() - startTime;
        if (runner.quitRequested()) {
            r.quit = true;
            break;
        }
        if (!app.fatalErrors().empty()) break;
        if (o.stopRequested && o.stopRequested()) {
            r.stopped = true;
            break;
        }
        if (o.frames) {
            if (r.frames >= *o.frames) break;
        } else if (untilScriptEnd) {
            if (runner.finished()) break;
        } else if (r.time + kTimeEpsilon >= seconds) {
            break;
        }
    }
    r.failures = runner.failures();
    r.unreached = runner.Unreached();
    r.fatal = app.fatalErrors();
    if (const PrefsStore* prefs = app.services().prefs.get()) {
        r.failedSaves = prefs->failedWrites();
        r.saveError = prefs->lastWriteError();
    }
    return r;
}

}  // namespace engine
