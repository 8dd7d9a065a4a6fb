// The battle screen's rules, from plain numbers: how full an army bar reads and when the bomb
// controls show.
#pragma once

#include <optional>

#include "levels/levels_system.h"

namespace game {

// The share of an army still alive, 0 to 1. An army that had no units at the start (max 0 or
// less) reads 0, and a count above the maximum reads full.
float ArmyShare(int amount, int amountMax);

// What this frame does to the bomb controls: shown (true), hidden (false) or left as they are
// (nullopt). They show at each BlueAimReady while no bomb is deployed and hide once the player
// starts to aim; on level 1, and in a castle with no bomb units, they never show.
std::optional<bool> BombControlsChange(LevelState state, int levelNumber, bool haveBombUnits, bool bombDeployed);

// The armed look of the bomb shows while the bomb units are deployed for the coming blue volley:
// from the press of the bomb button until the volley is fired.
bool BombArmedShown(LevelState state, bool bombDeployed);

}  // namespace game
