/*
 * Shakes the game camera by adding a small offset to its position late in the frame and taking the
 * same offset off again before the next one. Shake events only raise the shared Trauma value;
 * LateUpdate decays it and turns what is left into the offset. _applied and _camera record what
 * was moved and by how much, so the shake never builds up in the camera's real position. The
 * validator at the end rejects settings outside their usable ranges.
 */
#include "services/camera_shake_logic.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "services/camera_shake_rules.h"
#include "services/camera_system.h"

namespace game {

namespace {
engine::GameObject* GameCameraNode() {
    const CameraObject* rig = CameraSystem::Data().CameraObject.get();
    const CameraRef* ref = rig ? rig->Ref.get() : nullptr;
    engine::Camera* cam = ref ? ref->camera.get() : nullptr;
    return cam ? &cam->gameObject() : nullptr;
}
}  // namespace

void CameraShakeLogic::Awake() {
    CameraShakeSystem::Events().Shake += [](float strength) {
        float& trauma = CameraShakeSystem::Data().Trauma;
        trauma = AddTrauma(trauma, strength);
    };
}

void CameraShakeLogic::TakeOffset() {
    if (engine::GameObject* cam = _camera.get()) {
        engine::Transform& t = cam->transform();
        // Subtracts the stored vector rather than computing it anew, because the camera may have
        // turned since it was applied.
        t.SetPosition(t.position() - _applied);
    }
    // Cleared even when the camera is gone, which makes a second call in the same frame harmless.
    _applied = {};
    _camera.Reset(nullptr);
}

void CameraShakeLogic::Update() { TakeOffset(); }

void CameraShakeLogic::LateUpdate() {
    // Taken off here too: a frame may run its late hooks without this component's Update (the
    // first frame after creation).
    TakeOffset();
    engine::World* w = world();
    if (!w) return;
    const CameraShakeSettings& s = CameraShakeSystem::Settings();
    float& trauma = CameraShakeSystem::Data().Trauma;
    // Decays before the camera lookup, so a shake raised while there is no camera still fades.
    trauma = DecayTrauma(trauma, static_cast<float>(w->deltaTime()), s.Decay);
    if (!(trauma > 0)) return;
    engine::GameObject* cam = GameCameraNode();
    if (!cam) return;
    const engine::Vec2 o = ShakeOffset(trauma, s.MaxOffset, s.Frequency, w->time());
    engine::Transform& t = cam->transform();
    // Built from the camera's own right and up axes, so the view shifts across the screen and not
    // in depth.
    _applied = t.right() * o.x + t.up() * o.y;
    t.SetPosition(t.position() + _applied);
    _camera.Reset(cam);
}

}  // namespace game

#include <cmath>
#include <string>

#include "engine/content/errors.h"

namespace game {

void ValidateCameraShakeSettings(const CameraShakeSettings& s, engine::ErrorSink& errors) {
    // The isfinite test is needed because infinity would pass the comparison; 0 is allowed here,
    // unlike for the two settings below.
    if (!(std::isfinite(s.MaxOffset) && s.MaxOffset >= 0))
        errors.Error("/MaxOffset", "CameraShakeSettings.MaxOffset is " + std::to_string(s.MaxOffset) +
                                       ": give the camera's largest shake in world units, 0 or more (0.4 is a "
                                       "small jolt; 0 turns the shake off)");
    if (!(std::isfinite(s.Frequency) && s.Frequency > 0))
        errors.Error("/Frequency", "CameraShakeSettings.Frequency is " + std::to_string(s.Frequency) +
                                       ": give the wobbles per second, above 0 (18 reads as a jolt)");
    if (!(std::isfinite(s.Decay) && s.Decay > 0))
        errors.Error("/Decay", "CameraShakeSettings.Decay is " + std::to_string(s.Decay) +
                                   ": give the shake lost per second, above 0 (2 settles a blast in half a second)");
}

}  // namespace game
