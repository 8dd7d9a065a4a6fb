// Sequences the game as a whole: requests the stored records once at start-up, loads the level
// when they are in, marks the level ready when it has loaded, and keeps the pause flag in step
// with the app going to the background and coming back.
#pragma once

#include "core/game_system.h"

namespace game {

class GameLogic : public engine::Component {
    KF_COMPONENT(GameLogic)
    // Creation: target frame rate 1000, the pause flag set (held until the first level has
    // loaded), subscriptions to the store and level slots.
    void Awake() override;
    // Before the first frame: raises the store's load-all request.
    void Start() override;
    // Background (true) / foreground (false). Going to the background pauses; coming back
    // restores the flag that held before, so a pause held by the loading or the bonus claim
    // screen is not ended by a resume.
    void OnApplicationPause(bool pauseStatus) override;

    void StoreDataLoaded();
    void LevelRestart();
    void LevelNext();
    void LevelLoaded();
    void LevelComplete() {}
    void LevelFail() {}
    // Reached by no slot.
    void GameFinal();
    void GameEnd();

private:
    bool _inBackground = false;
    bool _pauseBeforeBackground = false;  // the flag to restore on resume
};
BOOST_DESCRIBE_STRUCT(GameLogic, (), ())

}  // namespace game
