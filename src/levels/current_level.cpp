// The level index rule fed from the level records; the rule itself stays pure in level_index.cpp.
#include "levels/level_index.h"
#include "levels/levels_system.h"

namespace game {

int GetLevelIndex() {
    LevelsData& d = LevelsSystem::Data();
    const LevelsSettings& s = LevelsSystem::Settings();
    LevelIndex r = ComputeLevelIndex(d.LevelNumber, s.StartLevelLoop, static_cast<int>(s.Levels.size()));
    d.LevelLoop = r.loop;
    return r.index;
}

}  // namespace game
