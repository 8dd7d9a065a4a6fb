// The player bots offered to `run --headless --bot SKILL`.
#pragma once

namespace game {

// Registers the skills novice, casual and expert with the engine's bot registry.
void RegisterBots();

}  // namespace game
