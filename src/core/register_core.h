// Registers the core features: Game, Store and the template feature Empty.
#pragma once

namespace game {
void RegisterCoreFeatures();
}
