// The stored level progress record, kept under LevelsSettings.StoreName ("level_data").
// Its JSON form is one object with these nine members in this order.
#pragma once

#include <vector>

#include "castle/castle_system.h"
#include "core/shared_types.h"
#include "engine/core/reflect.h"

namespace game {

struct LevelStore {
    KF_RECORD(LevelStore)
    int LevelNumber = 0;
    int LevelCount = 0;
    int BlueCastleIndex = 0;
    int BlueArcherCounter = 0;
    int BlueBallistaCounter = 0;
    std::vector<int> UsedUnits;    // unit kinds whose information popup has been shown
    int AmountBombs = 0;
    std::vector<TowerData> Towers;  // the blue castle's working tower list
    game::TutorStep TutorStep = game::TutorStep::None;
};
BOOST_DESCRIBE_STRUCT(LevelStore, (),
                      (LevelNumber, LevelCount, BlueCastleIndex, BlueArcherCounter, BlueBallistaCounter, UsedUnits,
                       AmountBombs, Towers, TutorStep))

}  // namespace game
