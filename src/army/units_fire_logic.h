// Keeps the blue units' visible weapons on the aim while the blue side fires, so a launch vector
// changed during the fire state turns them at once.
#pragma once

#include "army/units_system.h"
#include "core/hook_order.h"

namespace game {

class UnitsFireLogic : public engine::Component {
    KF_COMPONENT(UnitsFireLogic)
    KF_HOOK_ORDER(UnitsFireLogic)
public:
    // Every frame after all per-frame work, unless the game is paused, in BlueFire only: every
    // blue weapon points along the aim's BallisticVector. A zero vector (a tap without a drag)
    // points nowhere and leaves the weapons as they were, as while aiming.
    void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(UnitsFireLogic, (), ())

}  // namespace game
