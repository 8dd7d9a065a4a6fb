// The headless run's input script: one command a line, `#` starts a comment, times are game
// seconds from the start of the run.
//
//   at T press X Y | move X Y | release | tap X Y      screen pixels, origin bottom-left
//   at T press-at PATH | move-at PATH                   the world point of a node, projected
//   at T click VIEW.FIELD                               press and release on a live view's button
//   at T print PATH                                     a `print` trace line
//   at T pause true|false                               the app pause hook
//   at T dump FILE                                      the scene as JSON
//   at T quit
//
// The whole file is checked before the run starts: every bad line is reported as
// "FILE:LINE: what is wrong", so a typo never surfaces halfway through a long run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct ScriptCommand {
    enum class Kind { Press, Move, Release, Tap, PressAt, MoveAt, Click, Print, Pause, Dump, Quit };
    Kind kind = Kind::Quit;
    double time = 0;    // game seconds
    int line = 0;       // 1-based line in the file
    Vec2 point{};       // press, move, tap
    std::string arg;    // PATH, VIEW.FIELD or FILE
    bool flag = false;  // pause
};

// The script keyword of a command kind ("press-at", ...).
const char* ScriptKindName(ScriptCommand::Kind kind);

struct Script {
    std::string file;  // as named on the command line; prefixes every message
    std::vector<ScriptCommand> commands;  // in file order

    // "FILE:LINE"
    std::string Where(const ScriptCommand& c) const { return file + ":" + std::to_string(c.line); }
};

struct ScriptParse {
    Script script;
    std::vector<std::string> errors;  // "FILE:LINE: message", one per bad line
    bool ok() const { return errors.empty(); }
};

ScriptParse ParseScript(std::string_view text, const std::string& fileName);
// Reads and parses a file; an unreadable file is one error naming it.
ScriptParse LoadScript(const std::string& path);

}  // namespace engine
