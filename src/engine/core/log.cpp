/*
 * Sends messages to a stderr logger and, for debug, warning and error lines, to the trace too;
 * info lines go to the console only. SetConsoleLevel moves the console's threshold alone, so a
 * warning hidden there is still handed to the trace.
 */
#include "engine/core/log.h"
#include "engine/core/json.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/trace.h"
#include "engine/core/utf8.h"

namespace engine {
namespace {
spdlog::logger& Logger() {
    // spdlog registers loggers by name and throws on a second one with the same name, so this must
    // run once.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("keepfire");
        l->set_level(spdlog::level::warn);
        l->set_pattern("[%l] %v");
        return l;
    }();
    return *logger;
}
}  // namespace

bool Log::DebugWanted() { return Trace::Enabled() || Logger().should_log(spdlog::level::debug); }

// The console gets valid UTF-8 like the trace does (which replaces bad bytes when it dumps).
void Log::Debug(const std::string& msg) {
    if (Logger().should_log(spdlog::level::debug)) Logger().debug(ValidUtf8(msg));
    if (Trace::Enabled()) Trace::Emit("log", Json{{"msg", msg}});
}
void Log::Info(const std::string& msg) { Logger().info(ValidUtf8(msg)); }
void Log::Warn(const std::string& msg) {
    Logger().warn(ValidUtf8(msg));
    Trace::Emit("log", Json{{"msg", msg}, {"level", "warn"}});
}
void Log::Error(const std::string& msg) {
    Logger().error(ValidUtf8(msg));
    Trace::Emit("log", Json{{"msg", msg}, {"level", "error"}});
}
void Log::SetConsoleLevel(const std::string& level) { Logger().set_level(spdlog::level::from_str(level)); }

}  // namespace engine
