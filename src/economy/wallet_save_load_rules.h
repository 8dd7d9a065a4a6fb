// The rule a read wallet record must meet before the game uses it.
#pragma once

#include <vector>

#include "core/store_fixes.h"
#include "economy/wallet_system.h"

namespace game {

// The most money a record may hold: the money is a float, which counts every whole coin only up
// to 2^24; past it an income of 1 would be lost. No play comes near it.
constexpr int kMaxStoredMoney = 1 << 24;

// Money from 0 (purchases are checked against the money, so the game never saves less) to
// kMaxStoredMoney; returns the change made, if any.
std::vector<StoredFix> FixWalletStore(WalletStore& rec);

}  // namespace game
