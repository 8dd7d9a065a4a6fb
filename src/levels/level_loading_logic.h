// Turns a load request into a playable level: asks for the old level to be cleared, waits
// 0.1 s, picks the level preset by the level index rule, hands it to the level object (the
// castle construction rebuilds the level on LevelInit) and reports LevelLoaded.
#pragma once

#include "engine/core/routine.h"
#include "levels/levels_system.h"

namespace game {

class LevelLoadingLogic : public engine::Component {
    KF_COMPONENT(LevelLoadingLogic)
    // Creation: subscribes LevelLoad.
    void Awake() override;

    // Raises LevelClear and starts the wait. Each request runs its own wait and load in full.
    void LevelLoad();
    // Picks the preset, generates the level, raises LevelLoaded. Level settings that break the
    // rules of the level list stop the load with an error line instead of a crash.
    void ContinueLoadLevel();
    // Stores the preset in the level object and raises LevelInit; false when there is no level
    // object to store it in.
    bool GenerateLevel(const engine::AssetPtr<LevelPreset>& levelPreset);
    int GetLevelIndex();

private:
    engine::Routine WaitClearing();
};
BOOST_DESCRIBE_STRUCT(LevelLoadingLogic, (), ())

}  // namespace game
