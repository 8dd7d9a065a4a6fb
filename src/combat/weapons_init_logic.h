// The weapons feature's placeholder component: weapons are bound and registered by the unit
// registry (UnitsLogic), so there is nothing to set up here.
#pragma once

#include "combat/weapons_system.h"

namespace game {

class WeaponsInitLogic : public engine::Component {
    KF_COMPONENT(WeaponsInitLogic)
};
BOOST_DESCRIBE_STRUCT(WeaponsInitLogic, (), ())

}  // namespace game
