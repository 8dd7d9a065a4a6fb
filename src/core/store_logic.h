// Performs the record requests of the store and reports the completion of a load-all or
// save-all request (see store_system.h).
#pragma once

#include <string>

#include "core/hook_order.h"
#include "core/store_system.h"

namespace game {

class StoreLogic : public engine::Component {
    KF_COMPONENT(StoreLogic)
    KF_HOOK_ORDER(StoreLogic)
    // Creation: an empty status map; subscribes to the store's four request slots.
    void Awake() override;
    // Every frame after all per-frame work: retires at most one finished entry, and reports
    // completion on the frame that leaves the map empty.
    void LateUpdate() override;

    void LoadStoreData();
    void SaveStoreData();
    // Reads the record under storeName at once; the entry ends Complete, or Error when the
    // stored text was unreadable (kept aside, see Tools::GetDataFromPrefs).
    void LoadDataByType(const StoredRecord& prototype, const std::string& storeName, const StoreLoadCallback& callBack);
    // Writes the record at once; the entry ends Complete, or Error when the write failed.
    void SaveDataByType(const StoredRecord& data, const std::string& storeName, const StoreSaveCallback& callBack);
};
BOOST_DESCRIBE_STRUCT(StoreLogic, (), ())

}  // namespace game
