// The console log level a run starts with, from `--log-level` and the SPDLOG_LEVEL environment
// variable (a pure rule; the command line applies it with Log::SetConsoleLevel).
//
//   option given             -> that level (it wins over the environment)
//   SPDLOG_LEVEL=LEVEL        -> LEVEL
//   SPDLOG_LEVEL=a=L1,keepfire=L2,L3
//                             spdlog's list form: `keepfire=` names this program's logger and
//                             wins over a bare level; other loggers' entries are not ours and
//                             are skipped
//   neither                   -> kDefaultLogLevel
// A level that is not one of kLogLevelNames is an error naming the choices.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Lowest (most output) first; spdlog's names for its levels.
inline constexpr std::string_view kLogLevelNames[] = {"trace", "debug", "info", "warn", "error", "critical", "off"};
// Warnings and errors only: a player's terminal shows problems, not the frame-by-frame story.
inline constexpr std::string_view kDefaultLogLevel = "warn";

// "trace, debug, info, warn, error, critical, off".
std::string LogLevelChoices();
bool IsLogLevelName(std::string_view name);
// Empty for a level name; otherwise what was expected and what was given (for the user).
std::string LogLevelProblem(const std::string& name);

struct LogLevelChoice {
    std::string level;  // one of kLogLevelNames when error is empty
    std::string error;  // what was wrong, where (the option or the variable), and the choices
};

// `envValue` is SPDLOG_LEVEL's value, null when unset (an empty value counts as unset).
LogLevelChoice ChooseLogLevel(const std::string& option, const char* envValue);

}  // namespace engine
