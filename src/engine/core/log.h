// Engine log on spdlog. The game's debug lines go to the log and, as `log` lines, to the trace.
#pragma once

#include <string>

namespace engine {

class Log {
public:
    // A game debug line ("StoreData Loading <<<===", ...): log at debug level and trace it.
    static void Debug(const std::string& msg);
    // Whether a debug line goes anywhere (the log at debug level, or a trace). A line built in a
    // frame that runs often is built only when wanted: a frame with nobody reading allocates
    // nothing for it.
    static bool DebugWanted();
    static void Info(const std::string& msg);
    static void Warn(const std::string& msg);
    static void Error(const std::string& msg);
    // Log output to stderr is off by default in headless runs and tests; the trace carries it.
    static void SetConsoleLevel(const std::string& level);  // "off", "error", "warn", "info", "debug"
};

}  // namespace engine
