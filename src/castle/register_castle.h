#pragma once

namespace game {
// Registers every type of the castle feature by name (content loading and `print`).
void RegisterCastleTypes();
}  // namespace game
