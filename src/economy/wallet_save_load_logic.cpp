/*
 * Moves the player's money between the live float and the stored whole number. A load-all or
 * save-all request makes this component raise a request for its own record, and the store calls
 * back inside that same raise.
 */
#include "economy/wallet_save_load_logic.h"

#include "economy/wallet_save_load_rules.h"
#include "engine/core/math.h"

namespace game {

namespace {
constexpr float kFirstRunMoney = 30;
}

void WalletSaveLoadLogic::Awake() {
    StoreSystem::Events().StoreDataLoad += [this] { LoadStoreData(); };
    StoreSystem::Events().StoreDataSave += [this] { SaveStoreData(); };
}

void WalletSaveLoadLogic::LoadStoreData() {
    auto& slot = StoreSystem::Events().LoadDataByType;
    // With nobody answering, Money keeps its current value; even the first-run amount is not
    // applied.
    if (!slot.HasSubscribers()) return;
    slot.Raise(Stored<WalletStore>(), WalletSystem::Settings().StoreName,
               [this](const StoredRecord* r) { DataByTypeLoaded(r); });
}

void WalletSaveLoadLogic::DataByTypeLoaded(const StoredRecord* data) {
    const WalletStore* rec = Stored<WalletStore>::From(data);
    WalletData& w = WalletSystem::Data();
    if (!rec || WalletSystem::Settings().ClearSavedData) {
        w.Money = kFirstRunMoney;
        return;
    }
    // The record handed in is const, so the fixes go to a copy.
    WalletStore fixed = *rec;
    ReportStoredFixes(WalletSystem::Settings().StoreName, FixWalletStore(fixed));
    w.Money = static_cast<float>(fixed.Money);
}

void WalletSaveLoadLogic::SaveStoreData() {
    auto& slot = StoreSystem::Events().SaveDataByType;
    if (!slot.HasSubscribers()) return;
    WalletStore rec;
    // The fraction is lost: 45.9 is stored as 45.
    rec.Money = engine::TruncToInt(WalletSystem::Data().Money);
    slot.Raise(Stored<WalletStore>(rec), WalletSystem::Settings().StoreName, [this] { DataByTypeSaved(); });
}

}  // namespace game
