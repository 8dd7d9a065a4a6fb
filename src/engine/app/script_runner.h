// Runs a parsed script against a world, frame by frame.
//
// A command runs on the first frame whose clock reaches its time; commands due on the same frame
// run in file order. Input commands (press, move, release, tap, press-at, move-at, click) and
// `pause` act before the frame, so the frame polls that input; `print`, `dump` and `quit` act
// after it, so they see the frame's result and their trace lines carry its frame and time.
// `tap` and `click` press on their frame and release on the next.
//
// A command that fails at run time (a bad path, a button not on screen) writes an `error` trace
// line, is remembered as a failure, and the run goes on.
#pragma once

#include <string>
#include <vector>

#include "engine/app/script.h"

namespace engine {

class World;
class InputRecorder;

class ScriptRunner {
public:
    ScriptRunner(const Script& script, World& world);

    // Before the frame whose clock will read `frameClock`. `extra` are input commands from
    // elsewhere (a bot) for this frame, run after the script's own through the same path; a
    // failure among them is reported as "`extraSource`: command: what".
    void BeforeFrame(double frameClock, const std::vector<ScriptCommand>& extra = {},
                     const std::string& extraSource = "bot");
    // After that frame has run.
    void AfterFrame();

    // Told of every `pause` and `print` that runs (the pointer state it reads from the input).
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    bool quitRequested() const { return quit_; }
    // True once every command has run (a `quit` ends the run before the rest).
    bool finished() const { return remaining_ == 0 && !releasePending_; }
    // "FILE:LINE: command: what went wrong", in the order they happened.
    const std::vector<std::string>& failures() const { return failures_; }
    // Commands that never ran ("FILE:LINE: print (at 12 s)").
    std::vector<std::string> Unreached() const;

private:
    void RunBefore(const ScriptCommand& c);
    void RunAfter(const ScriptCommand& c);
    void Failed(const ScriptCommand& c, const std::string& msg);
    std::string Where(const ScriptCommand& c) const;
    bool Due(const ScriptCommand& c, double clock) const;

    const Script& script_;
    World& world_;
    std::vector<bool> done_;      // per command, in file order
    // Command indices by time (file order among equal times), and the first not yet due: a
    // frame looks only at the commands it runs, so a long script costs nothing per frame.
    std::vector<size_t> byTime_;
    size_t next_ = 0;
    size_t remaining_ = 0;
    std::vector<size_t> dueNow_;  // due on the current frame, in file order, for AfterFrame
    bool releasePending_ = false;  // tap / click: release on the next frame
    bool down_ = false;
    Vec2 pointer_{};
    bool quit_ = false;
    std::vector<std::string> failures_;
    InputRecorder* recorder_ = nullptr;
    double clock_ = 0;                   // of the frame being run
    const std::string* source_ = nullptr;  // set while extra commands run
};

}  // namespace engine
