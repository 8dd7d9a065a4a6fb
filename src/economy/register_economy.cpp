/*
 * Passes the wallet's system, records, triad and two logic components to RegisterFeature as one
 * type list.
 */
#include "economy/register_economy.h"

#include "core/register_feature.h"
#include "economy/wallet_logic.h"
#include "economy/wallet_save_load_logic.h"

namespace game {

void RegisterEconomyFeatures() {
    RegisterFeature<WalletSystem, WalletStore, WalletRef, WalletPreset, WalletObject, WalletLogic, WalletSaveLoadLogic>();
}

}  // namespace game
