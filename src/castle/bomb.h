// The explosion of a bomb projectile: on the bomb templates (the carriers' bombs and the bombs
// balloons drop). The projectile's collision handling points Bricks and Units at the room it hit
// and calls Boom.
#pragma once

#include "core/feature.h"
#include "core/hook_order.h"
#include "engine/core/object.h"

namespace game {

// What a bomb's explosion does, a content preset that every bomb template names, so the blast is
// tuned in one file. A bomb has no damage figure: every unit in the room it hits dies.
class BombPreset : public engine::Asset {
    KF_ASSET(BombPreset)
    float Force = 0;   // explosion force on each brick and unit
    float Radius = 0;  // explosion radius
};
BOOST_DESCRIBE_STRUCT(BombPreset, (), (Force, Radius))

class Bomb : public engine::Component {
    KF_COMPONENT(Bomb)
    KF_HOOK_ORDER(Bomb)

    engine::Ref<engine::GameObject> Bricks;        // the bricks this explosion throws (the room hit)
    engine::Ref<engine::GameObject> Units;         // the units it kills (the room's unit point)
    engine::Ref<engine::GameObject> FX_Explosion;  // effect template
    engine::AssetPtr<BombPreset> Preset;           // the blast; without one nothing is pushed
    // Authored with the template but unused: a bomb explodes only through Boom (a timed
    // explosion would need a latch that nothing ever clears).
    float Timer = 0;
    // Camera kick (0 to 1) of the explosion; 0 for none.
    float Shake = 0;

    // Explodes once: a strong vibration, the blast's sound, the camera kick, the effect (detached,
    // gone 5 s later), the "Boom" line; every active brick under Bricks is pushed by the explosion and destroyed 10 s later; every
    // active unit under Units gets health 0 and its first hit point body (when it has one) is
    // freed and pushed (by the preset's force and radius; without a preset the bricks and
    // units are left where they are, with a warning naming the bomb). Later calls do nothing.
    void Boom();

    bool HasBoomed() const { return _boomComplete; }

    // How long the detached effect and the thrown bricks stay in the scene.
    static constexpr double kEffectSeconds = 5;
    static constexpr double kBrickSeconds = 10;

private:
    bool _boomComplete = false;
};
BOOST_DESCRIBE_STRUCT(Bomb, (), (Bricks, Units, FX_Explosion, Preset, Timer, Shake))

}  // namespace game

namespace engine {
class ErrorSink;
}

namespace game {

// Content rule: Force is finite and not negative and Radius above 0 (an explosion without a radius
// would push every brick of the room equally hard at any distance).
void ValidateBombPreset(const BombPreset& preset, engine::ErrorSink& errors);
// Content rule: a bomb names its preset, and its Shake lies from 0 to 1.
void ValidateBomb(const Bomb& bomb, engine::ErrorSink& errors);

}  // namespace game
