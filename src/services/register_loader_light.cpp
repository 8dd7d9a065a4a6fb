/*
 * Registers the loader's types, then the light's, one call each. LoaderData and LightData are not
 * listed: they are plain records held as fields of registered components.
 */
#include "services/register_loader_light.h"

#include "services/light_system.h"
#include "services/loader_logic.h"

namespace game {

void RegisterLoaderLightTypes() {
    engine::RegisterType<LoaderSettings>();
    engine::RegisterType<LoaderView>();
    engine::RegisterType<LoaderFeature>();
    engine::RegisterType<LoaderLogic>();
    engine::RegisterType<LightRef>();
    engine::RegisterType<LightPreset>();
    engine::RegisterType<LightObject>();
    engine::RegisterType<LightSettings>();
    engine::RegisterType<LightSystem>();
    engine::RegisterType<LightLogic>();
    engine::RegisterType<LightPreviewLogic>();
}

}  // namespace game
