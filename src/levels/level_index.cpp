#include "levels/level_index.h"

#include <algorithm>

#include "engine/content/errors.h"
#include "levels/levels_system.h"

namespace game {

LevelIndex ComputeLevelIndex(int levelNumber, int startLevelLoop, int levelCount) {
    if (levelCount <= 0) return {-1, 1};
    const int n = levelNumber;
    const int s = std::clamp(startLevelLoop, 1, levelCount);
    const int p = levelCount - s + 1;  // length of the repeating tail, at least 1
    LevelIndex r;
    // With 5 levels and S = 2 the tail p is 4. Number 5 gives 3 / 4 + 1 = loop 1, index 4; number
    // 6 gives loop 2, index 6 - 4 - 1 = 1; number 10 gives loop 3, index 10 - 8 - 1 = 1.
    r.loop = (n - s) / p + 1;  // truncating division
    // Numbers before the tail can give zero or less here (1 with S = 5 of 5 levels gives -3), and
    // they belong to the first pass.
    if (r.loop < 2) {
        r.loop = 1;
        r.index = n - 1;
    } else {
        r.index = n - ((n - s) / p) * p - 1;
    }
    // Only a level number below 1 (which the stored record never yields) falls outside.
    r.index = std::clamp(r.index, 0, levelCount - 1);
    return r;
}

namespace {
template <class Report>
void Validate(const LevelsSettings& s, Report&& report) {
    const int count = static_cast<int>(s.Levels.size());
    // An empty list is reported alone, since no StartLevelLoop could fit a range of 1 to 0.
    if (count == 0) {
        report("/Levels", "the level list is empty: at least one level is needed");
    } else if (s.StartLevelLoop < 1 || s.StartLevelLoop > count) {
        report("/StartLevelLoop", "StartLevelLoop is " + std::to_string(s.StartLevelLoop) + ", it must lie between 1 and " +
                                      std::to_string(count) + " (the number of levels)");
    }
    for (int i = 0; i < count; ++i) {
        const auto& level = s.Levels[i];
        const std::string ptr = "/Levels/" + std::to_string(i);
        if (!level) report(ptr, "level " + std::to_string(i + 1) + " is missing");
        else if (!level->CastleRed) report(ptr, "level " + std::to_string(i + 1) + " has no red castle (CastleRed)");
    }
}
}  // namespace

std::vector<std::string> ValidateLevelsSettings(const LevelsSettings& settings) {
    std::vector<std::string> out;
    Validate(settings, [&](const std::string& ptr, const std::string& msg) {
        out.push_back("LevelsSettings" + (settings.assetPath.empty() ? "" : " (" + settings.assetPath + ")") + ":" + ptr +
                      ": " + msg);
    });
    return out;
}

void ValidateLevelsSettings(const LevelsSettings& settings, engine::ErrorSink& errors) {
    Validate(settings, [&](const std::string& ptr, const std::string& msg) { errors.Error(ptr, msg); });
}

}  // namespace game
