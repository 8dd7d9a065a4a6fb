// Registers the combat features (aim, weapons, bullets): their types and record roots.
#pragma once

namespace game {
void RegisterCombatFeatures();
}  // namespace game
