/*
 * Passes the level feature's types to RegisterFeature in one call, with a check that forwards
 * LevelsSettings to ValidateLevelsSettings and its error sink.
 */
#include "levels/register_levels.h"

#include "core/register_feature.h"
#include "levels/level_clear_logic.h"
#include "levels/level_complete_logic.h"
#include "levels/level_index.h"
#include "levels/level_loading_logic.h"
#include "levels/level_save_load_logic.h"
#include "levels/levels_logic.h"

namespace game {

void RegisterLevelsFeatures() {
    RegisterFeature<LevelsSystem, LevelRef, LevelPreset, LevelObject, LevelStore, LevelsLogic, LevelLoadingLogic,
                    LevelClearLogic, LevelCompleteLogic, LevelSaveLoadLogic>(
        {engine::CheckEvery<LevelsSettings>(
            [](const LevelsSettings& s, engine::ErrorSink& errors) { ValidateLevelsSettings(s, errors); })});
}

}  // namespace game
