// Registers the army's features (units, merge board): their types and record roots.
#pragma once

namespace game {
void RegisterArmyFeatures();
}  // namespace game
