// Registers every game type (components, settings assets, presets, records) by name, and the
// game's hook order, so content can name them and `print` can walk them.
#pragma once

namespace game {
void RegisterGameTypes();
}
