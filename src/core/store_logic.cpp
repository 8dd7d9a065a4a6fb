/*
 * Does the record work inside the request itself and leaves completion to polling. A load-all or
 * save-all request only sets the overall Status; the per-record calls leave finished entries in
 * the shared status map; LateUpdate drains that map and then raises the matching event. Success
 * and failure both count as finished, so a bad record cannot hold up the rest.
 */
#include "core/store_logic.h"

#include "core/tools.h"
#include "engine/core/log.h"

namespace game {

void StoreLogic::Awake() {
    // Entries left in the shared data would otherwise delay the next completion.
    StoreSystem::Data().status.clear();
    auto& ev = StoreSystem::Events();
    ev.StoreDataLoad += [this] { LoadStoreData(); };
    ev.LoadDataByType += [this](const StoredRecord& p, const std::string& key, StoreLoadCallback cb) {
        LoadDataByType(p, key, cb);
    };
    ev.StoreDataSave += [this] { SaveStoreData(); };
    ev.SaveDataByType += [this](const StoredRecord& d, const std::string& key, StoreSaveCallback cb) {
        SaveDataByType(d, key, cb);
    };
}

// Only opens the phase. If no record is requested, the map stays empty and the next LateUpdate
// reports completion.
void StoreLogic::LoadStoreData() {
    engine::Log::Debug("StoreData Loading <<<===");
    StoreSystem::Data().Status = StoreStatus::Loading;
}

void StoreLogic::SaveStoreData() {
    engine::Log::Debug("StoreData Saving ===>>>");
    StoreSystem::Data().Status = StoreStatus::Saving;
}

void StoreLogic::LoadDataByType(const StoredRecord& prototype, const std::string& storeName,
                                const StoreLoadCallback& callBack) {
    auto& status = StoreSystem::Data().status;
    const std::string type = prototype.TypeName();
    status[type] = StoreStatus::Loading;
    bool failed = false;
    std::unique_ptr<StoredRecord> rec = Tools::GetDataFromPrefs(storeName, prototype, &failed);
    // The callback may raise further requests; the entry is looked up again, not held.
    StoreSystem::Data().status[type] = failed ? StoreStatus::Error : StoreStatus::Complete;
    // The record is owned here and freed on return, so a callback must copy what it keeps. An
    // absent record arrives as null with status Complete.
    if (callBack) callBack(rec.get());
}

void StoreLogic::SaveDataByType(const StoredRecord& data, const std::string& storeName,
                                const StoreSaveCallback& callBack) {
    const std::string type = data.TypeName();
    StoreSystem::Data().status[type] = StoreStatus::Loading;
    engine::Status st = Tools::SetDataToPrefs(storeName, data);
    StoreSystem::Data().status[type] = st ? StoreStatus::Complete : StoreStatus::Error;
    // Runs after a failed write too; only the status entry tells the difference.
    if (callBack) callBack();
}

void StoreLogic::LateUpdate() {
    StoreData& d = StoreSystem::Data();
    // Entries made outside a load-all or save-all wait here until the next one retires them.
    if (d.Status != StoreStatus::Loading && d.Status != StoreStatus::Saving) return;
    for (auto it = d.status.begin(); it != d.status.end(); ++it) {
        if (it->second == StoreStatus::Complete || it->second == StoreStatus::Error) {
            // Erasing invalidates the iterator, so the loop must stop here. Three finished entries
            // take three frames, and the third also raises the event.
            d.status.erase(it);
            break;
        }
    }
    if (!d.status.empty()) return;
    if (d.Status == StoreStatus::Loading) {
        engine::Log::Debug("StoreData Load Complete");
        // Status is set before raising, so a handler that starts a new request does not have its
        // Status overwritten.
        d.Status = StoreStatus::Complete;
        StoreSystem::Events().StoreDataLoaded.Raise();
    } else {
        engine::Log::Debug("StoreData Save Complete");
        d.Status = StoreStatus::Complete;
        StoreSystem::Events().StoreDataSaved.Raise();
    }
}

}  // namespace game
