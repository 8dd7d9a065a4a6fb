#include "levels/register_levels.h"

#include "engine/app/content_checks.h"
#include "levels/level_clear_logic.h"
#include "levels/level_complete_logic.h"
#include "levels/level_index.h"
#include "levels/level_loading_logic.h"
#include "levels/level_save_load_logic.h"
#include "levels/levels_logic.h"

namespace game {

void RegisterLevelsTypes() {
    engine::RegisterType<LevelRef>();
    engine::RegisterType<LevelPreset>();
    engine::RegisterType<LevelObject>();
    engine::RegisterType<LevelsSettings>();
    engine::RegisterType<LevelStore>();
    engine::RegisterType<LevelsData>();
    engine::RegisterType<LevelsSystem>();
    engine::RegisterType<LevelsLogic>();
    engine::RegisterType<LevelLoadingLogic>();
    engine::RegisterType<LevelClearLogic>();
    engine::RegisterType<LevelCompleteLogic>();
    engine::RegisterType<LevelSaveLoadLogic>();
}

void RegisterLevelsChecks() {
    static bool registered = false;  // a second registration would report every problem twice
    if (registered) return;
    registered = true;
    engine::RegisterAssetCheck(LevelsSettings::kTypeName, [](const engine::Asset& a, engine::ErrorSink& errors) {
        if (auto* s = dynamic_cast<const LevelsSettings*>(&a)) ValidateLevelsSettings(*s, errors);
    });
}

}  // namespace game
