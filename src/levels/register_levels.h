// Registers every type of the level feature by name (content loading and `print`).
#pragma once

namespace game {
void RegisterLevelsTypes();
// Content checks of the level feature, run on every content the app opens (the game and
// `check-content`): a LevelsSettings asset must give a playable level list.
void RegisterLevelsChecks();
}  // namespace game
