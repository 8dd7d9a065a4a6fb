/*
 * Builds the parameter lists of both battle events; the finish list starts as the start list, so a
 * change to the shared seven entries reaches both events.
 */
#include "services/analytics_events.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

engine::AnalyticsParams LevelStartParams(const LevelFacts& f) {
    return {
        {"level_number", int64_t{f.LevelNumber}},
        {"level_name", "level_" + std::to_string(f.LevelNumber)},
        {"level_count", int64_t{f.LevelCount}},
        {"level_diff", std::string("easy")},
        {"level_loop", int64_t{f.LevelLoop}},
        {"level_random", int64_t{0}},
        {"level_type", std::string("normal")},
    };
}

engine::AnalyticsParams LevelFinishParams(const LevelFacts& f, bool won, int seconds, float progress) {
    engine::AnalyticsParams p = LevelStartParams(f);
    p.emplace_back("result", std::string(won ? "win" : "lose"));
    p.emplace_back("time", int64_t{seconds});
    p.emplace_back("progress", static_cast<double>(progress));
    return p;
}

int ElapsedSeconds(double now, double start) {
    const double span = std::trunc(now - start);
    // This test comes first because NaN fails both comparisons below, and casting NaN or an
    // out-of-range double to int is undefined behaviour. In range, 12.9 gives 12 and -0.5 gives 0.
    if (std::isnan(span)) return 0;
    if (span >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (span <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(span);
}

}  // namespace game
