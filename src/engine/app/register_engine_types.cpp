/*
 * Calls each module's type registration in one place, and adds the one media field registered here
 * by hand, the picture behind `Image::sprite`.
 */
#include "engine/app/app.h"
#include "engine/app/sample/sample_mover.h"
#include "engine/audio/audio_source.h"
#include "engine/content/media_files.h"
#include "engine/physics/physics_module.h"
#include "engine/render/render_types.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_types.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterMediaField(MediaFieldOf(&Image::sprite, "sprite", MediaKind::Picture));
    RegisterAudioTypes();
    RegisterAppTypes();
}

}  // namespace engine
