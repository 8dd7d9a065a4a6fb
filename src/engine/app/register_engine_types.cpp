#include "engine/app/app.h"
#include "engine/app/sample/sample_mover.h"
#include "engine/physics/physics_module.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAppTypes();
}

}  // namespace engine
