// The level index rule: which entry of LevelsSettings.Levels a level number plays.
//
// Numbers 1 to C play the list in order (loop 1); from C + 1 on the entries S - 1 to C - 1
// repeat in order and the loop counts the passes (C levels, S = StartLevelLoop).
#pragma once

#include <string>
#include <vector>

namespace engine {
class ErrorSink;
}

namespace game {

class LevelsSettings;

struct LevelIndex {
    int index = 0;  // entry of the level list
    int loop = 1;   // 1-based pass through the list
};

// The rule on its inputs alone. Settings outside 1 <= S <= C (which validation reports) are
// read as the nearest valid ones, and the index is always inside [0, C) when C > 0 (-1 when C
// is 0).
LevelIndex ComputeLevelIndex(int levelNumber, int startLevelLoop, int levelCount);

// Problems that make the level list unplayable: no levels, StartLevelLoop outside
// [1, number of levels], a level without a red castle. Empty when the settings are sound.
std::vector<std::string> ValidateLevelsSettings(const LevelsSettings& settings);
// The same, reported to a content error sink (pointers relative to the asset's fields).
void ValidateLevelsSettings(const LevelsSettings& settings, engine::ErrorSink& errors);

}  // namespace game
