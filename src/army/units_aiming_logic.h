// Keeps the blue units' visible weapons pointed along the player's aim while the player drags,
// and puts the blue castle's bomb carriers away again once a blue volley has landed. The red
// side's weapons are never turned.
#pragma once

#include <optional>

#include "army/units_system.h"
#include "core/hook_order.h"
#include "engine/core/math.h"

namespace game {

// The world rotation of a weapon pivot pointing along the launch vector v (world up as the up
// hint); none for the zero vector, which points nowhere: the weapon keeps its rotation.
std::optional<engine::Quat> WeaponPivotRotation(engine::Vec3 v);

// Turns the pivot of every listed blue unit, living or dead, along v; nothing for the zero vector.
void PointBlueWeapons(engine::Vec3 v);

class UnitsAimingLogic : public engine::Component {
    KF_COMPONENT(UnitsAimingLogic)
    KF_HOOK_ORDER(UnitsAimingLogic)
public:
    // Every frame after all per-frame work, unless the game is paused: in BlueAimProgress the
    // blue weapons follow the aim's BallisticVector; then, in BlueArrowsFlyEnd, every bomb
    // carrier of the blue castle is made inactive and hidden (again on every frame of that state).
    void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(UnitsAimingLogic, (), ())

}  // namespace game
