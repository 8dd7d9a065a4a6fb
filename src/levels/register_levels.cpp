/*
 * Describes the level types to the engine and hands them to the feature registry along with two
 * content checks. The macros expand at global scope, so they name each type in full, while the
 * function inside the namespace uses the short names.
 */
#include "levels/register_levels.h"

#include "core/register_feature.h"
#include "core/store_keys.h"
#include "levels/level_clear_logic.h"
#include "levels/level_complete_logic.h"
#include "levels/level_index.h"
#include "levels/level_loading_logic.h"
#include "levels/level_save_load_logic.h"
#include "levels/levels_logic.h"
#include "engine/core/type_record.h"

// The type record of every type this folder registers, built here once.
KF_TYPE(game::LevelsSystem)
KF_TYPE(game::LevelsSettings)
KF_RECORD_TYPE(game::LevelsData)
KF_TYPE(game::LevelRef)
KF_TYPE(game::LevelPreset)
KF_TYPE(game::LevelObject)
KF_RECORD_TYPE(game::LevelStore)
KF_TYPE(game::LevelsLogic)
KF_TYPE(game::LevelLoadingLogic)
KF_TYPE(game::LevelClearLogic)
KF_TYPE(game::LevelCompleteLogic)
KF_TYPE(game::LevelSaveLoadLogic)

namespace game {

void RegisterLevelsFeatures() {
    // LevelsSettings and LevelsData have type records but are not in this list; the settings type
    // enters here through its two checks.
    RegisterFeature<LevelsSystem, LevelRef, LevelPreset, LevelObject, LevelStore, LevelsLogic, LevelLoadingLogic,
                    LevelClearLogic, LevelCompleteLogic, LevelSaveLoadLogic>(
        {engine::CheckEvery<LevelsSettings>(
            [](const LevelsSettings& s, engine::ErrorSink& errors) { ValidateLevelsSettings(s, errors); }),
         StoreKeyCheck<LevelsSettings>()});
}

}  // namespace game
