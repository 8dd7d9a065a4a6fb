/*
 * Refuses an empty store key and claims any other for its owner, so a shared key is reported.
 */
#include "core/store_keys.h"

namespace game {

void CheckStoreKey(const std::string& key, const std::string& owner, engine::ErrorSink& errors) {
    if (key.empty()) {
        errors.Error("/StoreName", "is empty: the stored record of " + owner +
                                       " needs a preference-store key of its own (such as \"level_data\")");
        // Unclaimed, so two empty keys are not also reported as duplicates.
        return;
    }
    errors.ClaimUnique("store key", key, owner, "/StoreName", "one stored record would overwrite the other");
}

}  // namespace game
