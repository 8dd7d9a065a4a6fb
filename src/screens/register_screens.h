// Registers the screen features: their types and record roots.
#pragma once

namespace game {
void RegisterScreensFeatures();
}
