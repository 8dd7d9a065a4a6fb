/*
 * Carries out a bomb's explosion and checks the content that tunes it. Boom raises the vibration,
 * sound and camera events, leaves a detached effect behind, then throws the bricks and kills the
 * units under the two nodes it was given. Bricks and Units must therefore be set before Boom is
 * called, because a second call does nothing. The two validators report bad values to the error
 * sink and change nothing.
 */
#include "castle/bomb.h"

#include <cmath>
#include <string>

#include "castle/castle_system.h"
#include "engine/content/errors.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "services/sound_system.h"
#include "services/camera_shake_system.h"
#include "services/vibration_system.h"

namespace game {

namespace {

void Push(engine::Rigidbody& body, float force, engine::Vec3 centre, float radius) {
    body.AddExplosionForce(force, centre, radius, 0, engine::ForceMode::Force);
}

}  // namespace

void Bomb::Boom() {
    if (_boomComplete) return;
    // Set before any event is raised, so a handler that calls Boom again returns at once.
    _boomComplete = true;
    VibrationSystem::Events().VibrationPlay.Raise(VibrationEnum::HighLong);
    PlaySoundCue(SoundCue::BombBlast);
    if (Shake > 0) CameraShakeSystem::Events().Shake.Raise(Shake);

    engine::World* w = world();
    // Without a world the effect and the timed removal of bricks are skipped; the pushes and the
    // deaths still happen.
    if (w && FX_Explosion) {
        // Made under the bomb so it starts where the bomb is, then left in the world on its own:
        // the bomb's projectile may be gone long before the effect has played.
        engine::GameObject* fx = w->Instantiate(*FX_Explosion, &transform(), false, true);
        fx->transform().SetParent(nullptr, true);
        w->Destroy(fx, kEffectSeconds);
    }
    engine::Log::Debug("Boom");

    const engine::Vec3 centre = transform().position();
    const BombPreset* blast = Preset.get();
    // A missing preset only drops the pushes: the loops below still run, so bricks are still
    // removed and units still die.
    if (!blast)
        engine::Log::Warn("Bomb on '" + gameObject().name +
                          "' has no Preset: the explosion pushes nothing; name a BombPreset in the template");
    if (engine::GameObject* bricks = Bricks.get()) {
        for (BrickObject* brick : bricks->GetComponentsInChildren<BrickObject>(false)) {
            engine::GameObject& obj = brick->gameObject();
            engine::Rigidbody* body = obj.GetComponent<engine::Rigidbody>();
            // A brick may have no body of its own; it needs one before a force can move it.
            if (!body) body = obj.AddComponent<engine::Rigidbody>();
            if (blast) Push(*body, blast->Force, centre, blast->Radius);
            if (w) w->Destroy(&obj, kBrickSeconds);
        }
    }
    if (engine::GameObject* units = Units.get()) {
        for (UnitObject* unit : units->GetComponentsInChildren<UnitObject>(false)) {
            // A unit without hit points still dies; there is only no body to throw.
            unit->Health = 0;
            UnitRef* ref = unit->Ref.get();
            // Only the first hit point is thrown. A missing UnitRef, an empty list or an unset
            // first entry all give null here.
            engine::Rigidbody* hit = ref && !ref->HitPoints.empty() ? ref->HitPoints[0].get() : nullptr;
            if (!hit) continue;
            // A kinematic body ignores forces, so it has to be freed before the push.
            hit->isKinematic = false;
            if (blast) Push(*hit, blast->Force, centre, blast->Radius);
        }
    }
}

void ValidateBombPreset(const BombPreset& preset, engine::ErrorSink& errors) {
    // The isfinite test turns away NaN and infinity, which a plain comparison with 0 would not
    // both catch. A force of 0 passes: a blast that pushes nothing.
    if (!(std::isfinite(preset.Force) && preset.Force >= 0))
        errors.Error("/Force", "BombPreset.Force is " + std::to_string(preset.Force) +
                                   ": the explosion's push must be a number of 0 or more (800 throws a brick "
                                   "clear of its room)");
    if (!(std::isfinite(preset.Radius) && preset.Radius > 0))
        errors.Error("/Radius", "BombPreset.Radius is " + std::to_string(preset.Radius) +
                                    ": the explosion needs a reach above 0 (a room is about 3 across, so 4 "
                                    "covers it)");
}

void ValidateBomb(const Bomb& bomb, engine::ErrorSink& errors) {
    if (!bomb.Preset)
        errors.Error("/Preset", "Bomb.Preset is missing: name the blast's BombPreset (presets/bombs/Bomb.json)");
    // Written as a negated range so that NaN, which fails every comparison, is reported too; 0 and
    // 1 themselves pass.
    if (!(bomb.Shake >= 0 && bomb.Shake <= 1))
        errors.Error("/Shake", "Bomb.Shake is " + std::to_string(bomb.Shake) +
                                   ": give the explosion's camera kick from 0 (none) to 1 (the strongest)");
}

}  // namespace game
