/*
 * Copies a preset's colour and angles onto the scene's light. The light object comes from the
 * LightSystem on the same game object; when its data names none, one is searched for and
 * remembered there.
 */
#include "services/light_system.h"

#include "engine/core/world.h"

namespace game {

void LightPreviewLogic::Apply() {
    if (!_lightSystem) _lightSystem = GetComponent<LightSystem>();
    LightSystem* sys = _lightSystem.get();
    if (!sys) return;
    if (!sys->Data.lightObject)
        if (engine::World* w = world()) sys->Data.lightObject = w->FindObjectOfType<LightObject>();
    LightObject* lo = sys->Data.lightObject.get();
    // With a link missing, the light keeps its own colour and rotation.
    if (!lo || !lo->Preset || !lo->Ref || !lo->Ref->light) return;
    engine::Light* light = lo->Ref->light.get();
    light->color = lo->Preset->color;
    light->transform().SetLocalRotation(engine::Quat::Euler(lo->Preset->height, lo->Preset->rotate, 0));
}

}  // namespace game
