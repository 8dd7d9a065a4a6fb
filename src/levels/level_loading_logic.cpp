/*
 * Carries a LevelLoad request through to LevelLoaded: LevelClear, a short wait, validation, choice
 * of preset, then LevelInit. A failure after the wait logs an error and ends the chain, so
 * LevelLoaded is raised only once a preset has been handed over.
 */
#include "levels/level_loading_logic.h"

#include "engine/core/log.h"
#include "levels/level_index.h"

namespace game {

void LevelLoadingLogic::Awake() {
    LevelsSystem::Events().LevelLoad += [this] { LevelLoad(); };
}

void LevelLoadingLogic::LevelLoad() {
    LevelsSystem::Events().LevelClear.Raise();
    StartRoutine(WaitClearing());
}

engine::Routine LevelLoadingLogic::WaitClearing() {
    // Cleared content is destroyed only at the end of the frame, so the load resumes later instead
    // of within the same call.
    co_await engine::WaitSeconds(0.1);
    ContinueLoadLevel();
}

void LevelLoadingLogic::ContinueLoadLevel() {
    const LevelsSettings& settings = LevelsSystem::Settings();
    // Must come before the index is used: an empty list would give -1.
    std::vector<std::string> problems = ValidateLevelsSettings(settings);
    if (!problems.empty()) {
        for (const auto& p : problems) engine::Log::Error(p);
        engine::Log::Error("level load stopped: the level settings are not playable");
        return;
    }
    const int index = GetLevelIndex();
    if (!GenerateLevel(settings.Levels[index])) return;
    LevelsSystem::Events().LevelLoaded.Raise();
}

bool LevelLoadingLogic::GenerateLevel(const engine::AssetPtr<LevelPreset>& levelPreset) {
    LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    if (!level) {
        engine::Log::Error("level load stopped: LevelsData.CurrentLevel is not wired to a level object");
        return false;
    }
    // Stored before LevelInit is raised, so its subscribers find the new preset.
    level->Preset = levelPreset;
    LevelsSystem::Events().LevelInit.Raise();
    return true;
}

int LevelLoadingLogic::GetLevelIndex() { return game::GetLevelIndex(); }

}  // namespace game
