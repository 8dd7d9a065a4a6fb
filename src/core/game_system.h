// The Game feature: the global pause flag and the signal that a level is ready to play.
#pragma once

#include <string>

#include "core/feature.h"
#include "engine/core/slot.h"

namespace game {

class GameSettings : public engine::Asset {
    KF_ASSET(GameSettings)
    std::string storeName = "game_data";
    std::string gameRoot = "Game";
};
BOOST_DESCRIBE_STRUCT(GameSettings, (), (storeName, gameRoot))

struct GameData {
    KF_RECORD(GameData)
    bool GameActive = false;  // set when a level has loaded; nothing reads it
    bool GamePause = false;   // the global pause flag
};
BOOST_DESCRIBE_STRUCT(GameData, (), (GameActive, GamePause))

struct GameEvents {
    engine::Slot<void()> GameInit{"GameEvents.GameInit"};
    engine::Slot<void()> GameReady{"GameEvents.GameReady"};
};

KF_FEATURE_SYSTEM(Game)

}  // namespace game
