// Registers the level feature: its types, its record roots and its content check (a
// LevelsSettings asset must give a playable level list).
#pragma once

namespace game {
void RegisterLevelsFeatures();
}  // namespace game
