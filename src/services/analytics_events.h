// The two battle events and their parameters, from plain level facts. The names, keys, value
// types and constant values are the analytics back end's wire format: they never change.
#pragma once

#include <string>

#include "engine/services/analytics.h"

namespace game {

inline constexpr const char* kLevelStartEvent = "level_start";
inline constexpr const char* kLevelFinishEvent = "level_finish";

struct LevelFacts {
    int LevelNumber = 0;  // the level being played, 1 for the first
    int LevelCount = 0;   // level loads so far, replays included
    int LevelLoop = 0;    // the pass through the level list
};

// level_number, level_name ("level_<n>"), level_count, level_diff "easy", level_loop,
// level_random 0, level_type "normal", in that order.
engine::AnalyticsParams LevelStartParams(const LevelFacts& facts);

// The seven of LevelStartParams, then result ("win" / "lose"), time (whole seconds) and
// progress (a float).
engine::AnalyticsParams LevelFinishParams(const LevelFacts& facts, bool won, int seconds, float progress);

// Whole seconds from `start` to `now`, truncated toward zero; a span that is not a number or
// does not fit an int reads as 0 or the nearest int.
int ElapsedSeconds(double now, double start);

}  // namespace game
