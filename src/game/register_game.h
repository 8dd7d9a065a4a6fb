// The composition root: registers every feature of the game (see register_game.cpp).
#pragma once

namespace game {
// Every game type by name, every feature's record roots and every content check. Call once at
// start-up, after engine::RegisterEngineTypes(); calling it again does nothing.
void RegisterGameTypes();
}  // namespace game
