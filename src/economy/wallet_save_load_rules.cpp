/*
 * Clamps stored money: -5 becomes 0, 20000000 becomes 16777216, and 300 stays unreported.
 */
#include "economy/wallet_save_load_rules.h"

namespace game {

std::vector<StoredFix> FixWalletStore(WalletStore& rec) {
    std::vector<StoredFix> fixes;
    ClampStored(rec.Money, 0, kMaxStoredMoney, "Money", fixes);
    return fixes;
}

}  // namespace game
