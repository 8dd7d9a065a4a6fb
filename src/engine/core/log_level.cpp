/*
 * Checks level names and settles which one a run starts with. A non-empty option decides alone,
 * even when it is wrong, and the environment value is not read then. Otherwise the value is split
 * at commas into a bare level and one for this program, and the first bad level among those ends
 * the search with an error.
 */
#include "engine/core/log_level.h"

#include "engine/core/utf8.h"

namespace engine {

std::string LogLevelChoices() {
    std::string out;
    for (std::string_view n : kLogLevelNames) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

bool IsLogLevelName(std::string_view name) {
    for (std::string_view n : kLogLevelNames)
        if (n == name) return true;
    return false;
}

std::string LogLevelProblem(const std::string& name) {
    if (IsLogLevelName(name)) return {};
    return "expected one of " + LogLevelChoices() + ", got '" + ForDisplay(name, 64) + "'";
}

LogLevelChoice ChooseLogLevel(const std::string& option, const char* envValue) {
    LogLevelChoice c;
    if (!option.empty()) {
        if (IsLogLevelName(option)) c.level = option;
        else c.error = "--log-level: " + LogLevelProblem(option);
        return c;
    }
    const std::string env = envValue ? envValue : "";
    if (env.empty()) {
        c.level = std::string(kDefaultLogLevel);
        return c;
    }
    std::string bare, ours;
    size_t start = 0;
    // The <= lets the empty piece after a trailing comma be seen and skipped; start then passes
    // the size and the loop ends.
    while (start <= env.size()) {
        size_t comma = env.find(',', start);
        if (comma == std::string::npos) comma = env.size();
        const std::string entry = env.substr(start, comma - start);
        start = comma + 1;
        if (entry.empty()) continue;  // "debug," as spdlog reads it
        const size_t eq = entry.find('=');
        std::string* slot = nullptr;
        std::string level;
        if (eq == std::string::npos) {
            slot = &bare;
            level = entry;
        } else if (entry.compare(0, eq, "keepfire") == 0 && eq == 8) {
            slot = &ours;
            level = entry.substr(eq + 1);
        } else {
            continue;  // another program's logger
        }
        if (!IsLogLevelName(level)) {
            c.error = "SPDLOG_LEVEL='" + ForDisplay(env, 64) + "': '" + ForDisplay(level, 64) + "' is not a level; expected " +
                      LogLevelChoices() + " (or LOGGER=LEVEL entries separated by commas, keepfire=LEVEL for this " +
                      "program); fix or unset it, or pass --log-level";
            return c;
        }
        *slot = level;
    }
    // For "debug,keepfire=error" bare is debug and ours is error, so error wins, whatever the
    // order. When a slot is set twice the later entry holds.
    c.level = !ours.empty() ? ours : !bare.empty() ? bare : std::string(kDefaultLogLevel);
    return c;
}

}  // namespace engine
