/*
 * Builds the type records of the core features and registers each feature through one call led by
 * its singleton.
 */
#include "core/register_core.h"

#include "core/empty_system.h"
#include "core/game_logic.h"
#include "core/game_system.h"
#include "core/register_feature.h"
#include "core/store_logic.h"
#include "core/store_system.h"
#include "engine/core/type_record.h"

// The type record of every type this folder registers, built here once.
KF_TYPE(game::GameSystem)
KF_TYPE(game::GameSettings)
KF_RECORD_TYPE(game::GameData)
KF_TYPE(game::GameLogic)
KF_TYPE(game::StoreSystem)
KF_TYPE(game::StoreSettings)
KF_RECORD_TYPE(game::StoreData)
KF_TYPE(game::StoreLogic)
KF_TYPE(game::EmptySystem)
KF_TYPE(game::EmptySettings)
KF_RECORD_TYPE(game::EmptyData)
KF_TYPE(game::EmptyRef)
KF_TYPE(game::EmptyPreset)
KF_TYPE(game::EmptyObject)
KF_TYPE(game::EmptyLogic)

namespace game {

void RegisterCoreFeatures() {
    // Settings and data types are not listed here: RegisterFeature takes them from the singleton's
    // Settings_t and Data_t. GameSystem without "System" gives "Game", hence the roots GameData
    // and GameSettings.
    RegisterFeature<GameSystem, GameLogic>();
    RegisterFeature<StoreSystem, StoreLogic>();
    RegisterFeature<EmptySystem, EmptyRef, EmptyPreset, EmptyObject, EmptyLogic>();
}

}  // namespace game
