/*
 * Plays a script's commands into the world's pointer input and the trace as frames go by.
 * BeforeFrame collects the commands now due, runs those that feed input or pause, and sets the
 * pointer; AfterFrame runs the rest of them. The two share `dueNow_`, so AfterFrame must follow
 * each BeforeFrame, or the commands waiting for it are dropped while marked done. A command counts
 * as done once it comes due, even if it then fails. The script and the world are held by reference
 * and must outlive the runner.
 */
#include "engine/app/script_runner.h"

#include <algorithm>
#include <numeric>
#include <sstream>

#include "engine/app/input_recorder.h"
#include "engine/app/print_path.h"
#include "engine/app/scene_dump.h"
#include "engine/app/screen_points.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using Kind = ScriptCommand::Kind;

// A command time is reached when the frame clock is within this of it: the clock is a sum of
// float-derived steps (60 steps of 1/60 add up to 0.99999999999999).
constexpr double kTimeEpsilon = 1e-6;

bool RunsAfterFrame(Kind k) { return k == Kind::Print || k == Kind::Dump || k == Kind::Quit; }

// A stream prints 12 as "12", where std::to_string would give "12.000000".
std::string FormatTime(double t) {
    std::ostringstream s;
    s << t;
    return s.str();
}

}  // namespace

ScriptRunner::ScriptRunner(const Script& script, World& world)
    : script_(script), world_(world), done_(script.commands.size(), false), remaining_(script.commands.size()) {
    // Sorts indices and leaves the commands alone, so an index still tells file order. Times 2,
    // 0.5, 2 give 1, 0, 2, the stable sort keeping 0 ahead of 2.
    byTime_.resize(script.commands.size());
    std::iota(byTime_.begin(), byTime_.end(), size_t{0});
    std::stable_sort(byTime_.begin(), byTime_.end(),
                     [&](size_t a, size_t b) { return script.commands[a].time < script.commands[b].time; });
}

bool ScriptRunner::Due(const ScriptCommand& c, double clock) const { return c.time <= clock + kTimeEpsilon; }

void ScriptRunner::BeforeFrame(double frameClock, const std::vector<ScriptCommand>& extra,
                               const std::string& extraSource) {
    clock_ = frameClock;
    // Ends the tap or click of the frame before. This comes ahead of the new commands, so a press
    // due now sets down_ again and wins.
    if (releasePending_) {
        releasePending_ = false;
        down_ = false;
    }
    dueNow_.clear();
    // Stops at the first command not yet due, which works because byTime_ is in time order. If the
    // clock jumps from 0.5 to 1.5, everything timed in between runs on this one frame.
    for (; next_ < byTime_.size() && Due(script_.commands[byTime_[next_]], frameClock); ++next_) {
        const size_t i = byTime_[next_];
        done_[i] = true;
        --remaining_;
        dueNow_.push_back(i);
    }
    // Commands due on one frame run in file order, whatever their times.
    std::sort(dueNow_.begin(), dueNow_.end());
    // Lines written now (errors, the pause hook's logs) belong to the frame about to run.
    if (!dueNow_.empty() || !extra.empty()) Trace::SetClock(world_.frameCount() + 1, frameClock);
    for (size_t i : dueNow_)
        if (!RunsAfterFrame(script_.commands[i].kind)) RunBefore(script_.commands[i]);
    source_ = &extraSource;
    // Print, dump and quit are passed over here, as AfterFrame works from script indices and does
    // not see the extras.
    for (const ScriptCommand& c : extra)
        if (!RunsAfterFrame(c.kind)) RunBefore(c);
    // The string belongs to the caller and may be a temporary made from the default argument, so
    // the pointer must not outlast this call.
    source_ = nullptr;
    // Set once, after all commands: a press and a later release due on the same frame leave the
    // pointer up, and the frame sees no press. With nothing due, the last state is sent again,
    // which keeps a held pointer held.
    world_.input().SetPointer(down_, pointer_);
}

void ScriptRunner::AfterFrame() {
    for (size_t i : dueNow_) {
        // These already ran in BeforeFrame, even when they stand below a `quit` due on the same
        // frame.
        if (!RunsAfterFrame(script_.commands[i].kind)) continue;
        if (quit_) {
            // Behind a `quit` in file order: the run ends before it.
            done_[i] = false;
            ++remaining_;
            continue;
        }
        RunAfter(script_.commands[i]);
    }
    dueNow_.clear();
}

void ScriptRunner::RunBefore(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Press:
            pointer_ = c.point;
            down_ = true;
            break;
        case Kind::Move:
            pointer_ = c.point;
            break;
        case Kind::Release:
            down_ = false;
            break;
        case Kind::Tap:
            pointer_ = c.point;
            down_ = true;
            releasePending_ = true;
            break;
        case Kind::PressAt:
        case Kind::MoveAt:
        case Kind::Click: {
            const PathScreen p = c.kind == Kind::Click ? PathButtonPoint(world_, c.arg) : PathScreenPoint(world_, c.arg);
            // Returning here leaves the pointer as it was, so a failed command neither moves nor
            // presses it.
            if (!p.pathError.empty()) return Failed(c, p.pathError);
            if (!p.screenError.empty()) return Failed(c, "'" + c.arg + "': " + p.screenError);
            pointer_ = p.point;
            // `move-at` keeps the current state, so it drags when the pointer is already down.
            if (c.kind != Kind::MoveAt) down_ = true;
            if (c.kind == Kind::Click) releasePending_ = true;
            break;
        }
        case Kind::Pause:
            if (recorder_) recorder_->Pause(clock_, c.flag);
            world_.SendApplicationPause(c.flag);
            break;
        case Kind::Print:
        case Kind::Dump:
        case Kind::Quit:
            break;
    }
}

void ScriptRunner::RunAfter(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Print: {
            PathValue v = ResolvePath(world_, c.arg);
            if (!v.ok) return Failed(c, v.error);
            if (recorder_) recorder_->Print(clock_, c.arg);
            Trace::Emit("print", Json{{"path", c.arg}, {"value", std::move(v.value)}});
            break;
        }
        case Kind::Dump:
            if (Status s = WriteSceneDump(world_, c.arg); !s) return Failed(c, s.error);
            break;
        case Kind::Quit:
            quit_ = true;
            break;
        default:
            break;
    }
}

void ScriptRunner::Failed(const ScriptCommand& c, const std::string& msg) {
    std::string line = Where(c) + ": " + ScriptKindName(c.kind) + ": " + msg;
    Trace::Emit("error", Json{{"msg", line}});
    failures_.push_back(std::move(line));
}

std::string ScriptRunner::Where(const ScriptCommand& c) const { return source_ ? *source_ : script_.Where(c); }

// Goes by done_, so it also lists the commands AfterFrame put back because a `quit` came first.
std::vector<std::string> ScriptRunner::Unreached() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < script_.commands.size(); ++i) {
        if (done_[i]) continue;
        const ScriptCommand& c = script_.commands[i];
        out.push_back(script_.Where(c) + ": " + ScriptKindName(c.kind) + " at " + FormatTime(c.time) +
                      " s was not reached");
    }
    return out;
}

}  // namespace engine
