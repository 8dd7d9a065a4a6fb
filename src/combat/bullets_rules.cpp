/*
 * Answers questions about flight and hits from plain values, keeping no state, so the same input
 * gives the same result whenever it is asked.
 */
#include "combat/bullets_rules.h"

namespace game {

BulletGrade GradeOf(float damage) {
    if (damage > kBombDamage) return BulletGrade::Bomb;
    if (damage < kBombDamage) return BulletGrade::Arrow;
    return BulletGrade::Neither;
}

engine::Vec3 FlightPoint(engine::Vec3 s, engine::Vec3 v, float gravity, float p) {
    // With s.y = 1, v.y = 3, gravity = 2 and p = 2 the height is 1 + 6 - 4 = 3.
    return {s.x + p * v.x, s.y + p * v.y - 0.5f * gravity * p * p, s.z + p * v.z};
}

float SweepLength(float forwardStep) { return forwardStep > 0 ? 2 * forwardStep : kRestingSweep; }

HitDecision DecideHit(const HitFacts& f) {
    const BulletGrade grade = GradeOf(f.damage);
    const bool arrow = grade == BulletGrade::Arrow;
    const bool bomb = grade == BulletGrade::Bomb;
    if (f.room) {
        if (!bomb || f.roomSide != UnitSide::Red) return {false, HitAction::Ignore};
        return {false, f.carriesBomb ? HitAction::Room : HitAction::Stop};
    }
    if (f.unit) return {false, arrow && f.unitSide != f.side ? HitAction::Unit : HitAction::Ignore};
    bool knock = false;
    if (f.brick) {
        if (f.brickDead || f.brickSide == f.side || bomb) return {false, HitAction::Ignore};
        // The later rules still choose the action: a blue arrow on a standing red brick under an
        // unpopped balloon returns {true, Balloon}, under a popped one {true, Ignore}.
        knock = true;
    }
    if (f.balloon)
        return {knock, arrow && f.side == UnitSide::Blue && !f.balloonPopped ? HitAction::Balloon : HitAction::Ignore};
    if (f.bonus) return {knock, f.side == UnitSide::Blue ? HitAction::Bonus : HitAction::Ignore};
    return {knock, HitAction::Stop};
}

}  // namespace game
