// The volley trigger: when a side's aim is released (BlueFire or RedFire) it moves the level on
// to the flight state and arms the weapons of that side's active units, and of any bomb carrier
// on show, each with its own random moment, so the volley is a ragged burst.
#pragma once

#include "combat/aim_system.h"
#include "core/hook_order.h"
#include "core/shared_types.h"

namespace game {

class WeaponObject;

class AimArrowsFireLogic : public engine::Component {
    KF_COMPONENT(AimArrowsFireLogic)
    KF_HOOK_ORDER(AimArrowsFireLogic)
public:
    // Creation: takes the aim.
    void Awake() override;
    // Every frame after all per-frame work, paused or not: BlueFire keeps the launch vector as
    // the last blue shot's, moves to BlueArrowsFly and arms the blue side; then RedFire moves to
    // RedArrowsFly and arms the red side. Runs after target search (which must see RedFire).
    void LateUpdate() override;

    // Arms the weapon of every active unit of the side, in registry order, then that of every
    // active bomb carrier of the blue castle (whichever side fires).
    void WeaponsFire(UnitSide unitSide);
    // Armed: fires at the game clock + FireInterval + a draw from [0, RandomInterval] (drawn
    // before the clock is read); a weapon without a preset fires at once.
    static void Arm(WeaponObject& weapon, float clock);

    float _time = 0;  // not read

private:
    engine::Ref<AimObject> _aim;
};
BOOST_DESCRIBE_STRUCT(AimArrowsFireLogic, (), ())

}  // namespace game
