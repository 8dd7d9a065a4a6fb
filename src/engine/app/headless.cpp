/*
 * Plays an app at a fixed step with no window until a script, a bot, a limit or an error ends the
 * run. For each frame the bot's commands are gathered and given to the script runner, which
 * applies input to the world; the pointer is recorded, the app steps, and the end conditions are
 * tested. What the runner, bot, app and preference store report is then gathered into one result.
 */
#include "engine/app/headless.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/app/input_recorder.h"
#include "engine/app/script_runner.h"
#include "engine/core/bot.h"
#include "engine/core/json.h"
#include "engine/core/trace.h"

namespace engine {
namespace {
// A time limit is reached when the clock is within this of it (see ScriptRunner).
constexpr double kTimeEpsilon = 1e-6;

// Bot commands become script commands so that the runner handles both kinds of input in one place.
ScriptCommand ToScript(const BotCommand& b) {
    using K = ScriptCommand::Kind;
    ScriptCommand c;
    switch (b.kind) {
        case BotCommand::Kind::Press: c.kind = K::Press; break;
        case BotCommand::Kind::Move: c.kind = K::Move; break;
        case BotCommand::Kind::Release: c.kind = K::Release; break;
        case BotCommand::Kind::Click: c.kind = K::Click; break;
        case BotCommand::Kind::PressAt: c.kind = K::PressAt; break;
        case BotCommand::Kind::MoveAt: c.kind = K::MoveAt; break;
    }
    c.point = b.point;
    c.arg = b.arg;
    return c;
}
}  // namespace

HeadlessResult RunHeadless(App& app, const HeadlessOptions& o) {
    static const Script kEmpty;
    const Script& script = o.script ? *o.script : kEmpty;
    World& world = app.world();
    ScriptRunner runner(script, world);
    runner.SetRecorder(o.recorder);
    // A fixed step is taken as given: the world's cap on long frames is for real time only.
    world.SetMaximumDeltaTime(std::max(o.dt, 1.0 / 3.0));
    // With no limit given, a bot decides the end; without a bot, a script that has commands does.
    // An empty or absent script falls through to the default number of seconds.
    const bool untilBotDone = o.bot && !o.frames && !o.seconds;
    const bool untilScriptEnd = !o.bot && !o.frames && !o.seconds && !script.commands.empty();
    const double seconds = o.seconds ? *o.seconds : (o.bot ? kMaxBotSeconds : kDefaultHeadlessSeconds);
    std::vector<BotCommand> botInput;
    std::vector<ScriptCommand> extra;

    HeadlessResult r;
    const int64_t startFrame = world.frameCount();
    const double startTime = world.time();
    for (;;) {
        // The time the world will show once this frame has stepped, so input is matched to the
        // frame it affects.
        const double clock = world.time() + o.dt;
        extra.clear();
        if (o.bot) {
            botInput.clear();
            o.bot->BeforeFrame(world, clock, botInput);
            for (const BotCommand& b : botInput) extra.push_back(ToScript(b));
        }
        runner.BeforeFrame(clock, extra);
        // Must follow the runner, which has by now applied the script's and the bot's input;
        // earlier, the recorder would see the previous frame's pointer.
        if (o.recorder) o.recorder->Pointer(clock, world.input().rawDown(), world.input().rawPosition());
        app.Frame(o.dt);
        runner.AfterFrame();
        if (o.afterFrame) o.afterFrame(app);
        // Counted from the values at entry, so a world that has already run does not shorten this
        // run.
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
        if (o.bot && !o.bot->Error().empty()) {
            r.botError = o.bot->Error();
            break;
        }
        // The tests come after the step, so at least one frame is always played.
        if (o.frames) {
            if (r.frames >= *o.frames) break;
        } else if (untilBotDone && o.bot->Done()) {
            // Being done is tested before the time cap, so a bot that finishes on the very last
            // allowed frame is not reported as stuck.
            break;
        } else if (untilBotDone && r.time + kTimeEpsilon >= seconds) {
            r.botError = "the bot was not done after " + std::to_string(static_cast<int>(kMaxBotSeconds)) +
                         " game seconds";
            break;
        } else if (untilScriptEnd) {
            // No time cap applies here: the run goes on until the runner has finished the script.
            if (runner.finished()) break;
        } else if (r.time + kTimeEpsilon >= seconds) {
            // Summed steps may land just under the limit: 60 steps of 1/60 can read slightly less
            // than 1, and without the tolerance a 61st frame would run.
            break;
        }
    }
    if (!r.botError.empty()) Trace::Emit("error", Json{{"msg", "bot: " + r.botError}});
    // Closes the recording at the last frame's clock, whichever way the loop ended.
    if (o.recorder) o.recorder->End(world.time());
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
