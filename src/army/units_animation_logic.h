// Drives the living units' poses (idle with the idle weapon on the merge board, battle pose with
// the aiming weapon in battle), turns a unit whose health has run out (or that has fallen off the
// level) into a ragdoll thrown by a small random explosion, pays for every red unit killed, and
// takes the bodies off the field when the other side next aims.
#pragma once

#include "army/units_system.h"
#include "core/hook_order.h"
#include "levels/levels_system.h"

namespace game {

class UnitsAnimationLogic : public engine::Component {
    KF_COMPONENT(UnitsAnimationLogic)
    KF_HOOK_ORDER(UnitsAnimationLogic)
public:
    // Every frame after all per-frame work, unless the game is paused: walks UnitsData.Units in
    // order, animating the living and killing those due; the walk ends at the first body taken
    // off the field (at most one a frame).
    void LateUpdate() override;

    // The pose of a living unit for the level state: idle (with a rare idle fidget) in the merge
    // phase, battle pose with the aiming weapon otherwise. A unit without an animator keeps its
    // pose; one without an idle weapon still switches its aiming weapon.
    void Animate(UnitObject& unit, LevelState state);
    // Death, once: inactive, weapon hidden, dead materials, ragdoll thrown from near the last hit
    // body part (the default one when none was hit), money for a red unit. Each step that needs
    // an absent part (ragdoll, hit point, weapon) is skipped, logged, and the unit still dies.
    void Die(UnitObject& unit);
};
BOOST_DESCRIBE_STRUCT(UnitsAnimationLogic, (), ())

}  // namespace game
