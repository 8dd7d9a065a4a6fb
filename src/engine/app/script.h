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
    // A script file is a few hundred lines; past this size it is not a script (a device that
    // never ends, a file given by mistake) and is refused before it fills the memory.
    static constexpr size_t kMaxBytes = 4 * 1024 * 1024;
    // Bad lines kept as messages: the first few say what is wrong, the rest are counted only.
    static constexpr size_t kMaxErrors = 20;

    Script script;
    std::vector<std::string> errors;  // "FILE:LINE: message", the first kMaxErrors bad lines
    size_t errorCount = 0;            // every bad line (or the one file error)
    bool fileRefused = false;         // the file itself could not be used (one error, no lines)
    bool ok() const { return errorCount == 0; }
};

ScriptParse ParseScript(std::string_view text, const std::string& fileName);
// Reads and parses a file; an unreadable file, or one past kMaxBytes, is one error naming it.
ScriptParse LoadScript(const std::string& path);

}  // namespace engine
