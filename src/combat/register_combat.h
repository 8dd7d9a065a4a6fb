#pragma once

namespace game {
// Registers every type of the combat feature by name (content loading and `print`).
void RegisterCombatTypes();
}  // namespace game
