// A recording of a session's input as a script (script.h): the pointer's state given before
// each frame (press, move, release at that frame's clock), the `pause` commands and the `print`
// commands a script ran, and a `quit` after the last frame. Run with the same stored game,
// content and seed, the script gives the same pointer state to the same frames, so the same
// trace (a bot's own `bot` lines aside: the replay has no bot).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/services/status.h"

namespace engine {

class InputRecorder {
public:
    // The pointer state given for the frame whose clock will read `clock`.
    void Pointer(double clock, bool down, Vec2 position);
    // A `pause` command run before that frame, a `print` run after it.
    void Pause(double clock, bool paused);
    void Print(double clock, const std::string& path);
    // The run's last frame ran at `clock`: the recording ends there with a `quit`.
    void End(double clock);

    // Written whole or not at all (ReplaceFileContents: the targets a `dump` refuses).
    Status Save(const std::string& file) const;

private:
    void Line(double clock, const std::string& command);

    std::string text_ = "# recorded input: run with the same stored game, content and seed\n";
    bool down_ = false;
    Vec2 position_{};
    bool ended_ = false;
};

}  // namespace engine
