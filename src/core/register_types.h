// Registers every game type (components, settings assets, presets, records) by name, and the
// game's hook order, so content can name them and `print` can walk them; also the game's
// content checks and the record roots of `print` (core/record_roots.h).
#pragma once

namespace game {
void RegisterGameTypes();
}
