// Keeps the money between runs as the record WalletStore under WalletSettings.StoreName.
#pragma once

#include "core/store_system.h"
#include "economy/wallet_system.h"

namespace game {

class WalletSaveLoadLogic : public engine::Component {
    KF_COMPONENT(WalletSaveLoadLogic)
    // Creation: answers the store's load-all and save-all requests.
    void Awake() override;

    void LoadStoreData();
    // No record (first run, or unreadable text) or ClearSavedData: 30; else the stored money,
    // brought within FixWalletStore's range (a change is logged).
    void DataByTypeLoaded(const StoredRecord* data);
    // Stores the whole part of the money (toward zero).
    void SaveStoreData();
    void DataByTypeSaved() {}
};
BOOST_DESCRIBE_STRUCT(WalletSaveLoadLogic, (), ())

}  // namespace game
