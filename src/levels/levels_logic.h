// The level feature's placeholder component: its creation does no work.
#pragma once

#include "levels/levels_system.h"

namespace game {

class LevelsLogic : public engine::Component {
    KF_COMPONENT(LevelsLogic)
};
BOOST_DESCRIBE_STRUCT(LevelsLogic, (), ())

}  // namespace game
