// The aim feature's placeholder component: it does nothing (the work is AimCreateLogic's and
// AimCalculateTargetsLogic's).
#pragma once

#include "combat/aim_system.h"

namespace game {

class AimLogic : public engine::Component {
    KF_COMPONENT(AimLogic)
};
BOOST_DESCRIBE_STRUCT(AimLogic, (), ())

}  // namespace game
