// Placeholder of level completion; battle completion is decided by the castle bookkeeping.
#pragma once

#include "levels/levels_system.h"

namespace game {

class LevelCompleteLogic : public engine::Component {
    KF_COMPONENT(LevelCompleteLogic)
};
BOOST_DESCRIBE_STRUCT(LevelCompleteLogic, (), ())

}  // namespace game
