/*
 * Answers LevelClear by removing the children of ContentRoot, and does nothing when that reference
 * is empty.
 */
#include "levels/level_clear_logic.h"

#include "core/tools.h"

namespace game {

void LevelClearLogic::Awake() {
    LevelsSystem::Events().LevelClear += [this] { LevelClear(); };
}

void LevelClearLogic::LevelClear() {
    engine::GameObject* root = ContentRoot.get();
    if (!root) return;
    Tools::RemoveObjects(&root->transform(), false);
}

}  // namespace game
