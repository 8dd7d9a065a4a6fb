/*
 * Puts each singleton first in its RegisterFeature call, because the Settings and Data types and
 * the root names are taken from that position.
 */
#include "core/register_core.h"

#include "core/empty_system.h"
#include "core/game_logic.h"
#include "core/game_system.h"
#include "core/register_feature.h"
#include "core/store_logic.h"
#include "core/store_system.h"

namespace game {

void RegisterCoreFeatures() {
    RegisterFeature<GameSystem, GameLogic>();
    RegisterFeature<StoreSystem, StoreLogic>();
    RegisterFeature<EmptySystem, EmptyRef, EmptyPreset, EmptyObject, EmptyLogic>();
}

}  // namespace game
