// Registers the castle feature: its types and record roots.
#pragma once

namespace game {
void RegisterCastleFeatures();
}  // namespace game
