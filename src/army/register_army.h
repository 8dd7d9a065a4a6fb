#pragma once

namespace game {
// Registers every type of the army feature by name (content loading and `print`).
void RegisterArmyTypes();
}  // namespace game
