#include "screens/battle_rules.h"

#include <algorithm>

namespace game {

float ArmyShare(int amount, int amountMax) {
    if (amountMax <= 0) return 0;
    return std::clamp(static_cast<float>(amount) / static_cast<float>(amountMax), 0.0f, 1.0f);
}

std::optional<bool> BombControlsChange(LevelState state, int levelNumber, bool haveBombUnits, bool bombDeployed) {
    // The first level teaches aiming alone; a castle without bomb carriers has nothing to send.
    if (levelNumber < 2 || !haveBombUnits) return false;
    if (state == LevelState::BlueAimReady && !bombDeployed) return true;
    // A bomb can only be used before the player starts to aim.
    if (state == LevelState::BlueAimProgress) return false;
    return std::nullopt;
}

bool BombArmedShown(LevelState state, bool bombDeployed) {
    return bombDeployed && (state == LevelState::BlueAimReady || state == LevelState::BlueAimProgress ||
                            state == LevelState::BlueFire);
}

}  // namespace game
