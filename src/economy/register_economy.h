// Registers the wallet feature: its types and record roots.
#pragma once

namespace game {
void RegisterEconomyFeatures();
}
