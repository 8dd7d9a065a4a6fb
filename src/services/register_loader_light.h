// Registers the loading scene's and the scene light's types by name.
#pragma once

namespace game {
void RegisterLoaderLightTypes();
}
