/*
 * Builds the type records of the wallet types and registers the feature in one call, together with
 * its content check.
 */
#include "economy/register_economy.h"

#include "core/register_feature.h"
#include "core/store_keys.h"
#include "economy/wallet_logic.h"
#include "economy/wallet_save_load_logic.h"
#include "engine/core/type_record.h"

// The type record of every type this folder registers, built here once.
KF_TYPE(game::WalletSystem)
KF_TYPE(game::WalletSettings)
KF_RECORD_TYPE(game::WalletData)
KF_RECORD_TYPE(game::WalletStore)
KF_TYPE(game::WalletRef)
KF_TYPE(game::WalletPreset)
KF_TYPE(game::WalletObject)
KF_TYPE(game::WalletLogic)
KF_TYPE(game::WalletSaveLoadLogic)

namespace game {

void RegisterEconomyFeatures() {
    // The check reads StoreName from WalletSettings, so an empty key or one already claimed by
    // another feature's settings is reported.
    RegisterFeature<WalletSystem, WalletStore, WalletRef, WalletPreset, WalletObject, WalletLogic, WalletSaveLoadLogic>(
        {StoreKeyCheck<WalletSettings>()});
}

}  // namespace game
