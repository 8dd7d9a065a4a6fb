// The rules on the level state alone (declared in levels/levels_system.h).
#include "levels/levels_system.h"

namespace game {

bool BattleUnderWay(LevelState state) {
    switch (state) {
        case LevelState::BlueShowRedCastle:
        case LevelState::BlueAimReady:
        case LevelState::BlueAimProgress:
        case LevelState::BlueFire:
        case LevelState::BlueArrowsFly:
        case LevelState::BlueArrowsFlyEnd:
        case LevelState::RedAimReady:
        case LevelState::RedAimProgress:
        case LevelState::RedFire:
        case LevelState::RedArrowsFly:
        case LevelState::RedArrowsFlyEnd:
            return true;
        default:
            return false;
    }
}

}  // namespace game
