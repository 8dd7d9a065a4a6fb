// The projectiles' rules on plain values: where a projectile is along its arc, how long the
// collision sweep is, and what a projectile does with one hit.
#pragma once

#include "core/shared_types.h"
#include "engine/core/math.h"

namespace game {

// Damage tells projectile kinds apart: above this a projectile is a bomb, below it an arrow or
// bolt; exactly this is neither (it knocks bricks loose and stops, but hurts no unit, bombs no
// room and pops no balloon).
constexpr float kBombDamage = 400.0f;

enum class BulletGrade { Neither, Arrow, Bomb };
BulletGrade GradeOf(float projectileDamage);

// The point at flight parameter p of the arc launched from `start` with `v`: start + p * v,
// lowered by gravity * p^2 / 2. Unlike the aim's arc it keeps the launch's z.
engine::Vec3 FlightPoint(engine::Vec3 start, engine::Vec3 v, float gravity, float p);

// Length of the collision sweep behind a projectile: twice its last step, so consecutive sweeps
// overlap; a projectile that has not moved (a falling balloon bomb) sweeps this much.
constexpr float kRestingSweep = 0.2f;
float SweepLength(float forwardStep);

// What the hit collider (its own object for the room, itself or a parent for the rest) carries,
// and the projectile that met it.
struct HitFacts {
    float damage = 0;
    UnitSide side = UnitSide::None;
    bool carriesBomb = false;  // the projectile has a Bomb among its children
    bool room = false;         // an active room on the collider's own object
    UnitSide roomSide = UnitSide::None;
    bool unit = false;
    UnitSide unitSide = UnitSide::None;
    bool brick = false;
    bool brickDead = false;
    UnitSide brickSide = UnitSide::None;
    bool balloon = false;
    bool balloonPopped = false;
    bool bonus = false;
};

enum class HitAction {
    Ignore,   // flies on
    Room,     // blows the room up
    Unit,     // wounds the unit and sticks in it
    Balloon,  // pops the balloon
    Bonus,    // takes the bonus
    Stop,     // stops where it is
};

struct HitDecision {
    bool knockBrick = false;  // knocks the brick loose first (then the action applies too)
    HitAction action = HitAction::Ignore;
};

// The first matching rule decides: an active room (bombs into red rooms only), a unit (arrows
// into enemies only), a brick (enemy bricks still standing, not by bombs: knocked loose, then
// the rest of the rules go on), a balloon (blue arrows, once), a bonus (blue projectiles), and
// anything else stops the projectile. A bomb that carries no Bomb stops at a red room like at
// any other obstacle; a balloon that has popped lets everything through.
HitDecision DecideHit(const HitFacts& f);

}  // namespace game
