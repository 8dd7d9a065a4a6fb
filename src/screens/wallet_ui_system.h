// The wallet display feature's slots (the wallet raises Show at start). The display itself is
// added with the other screens.
#pragma once

#include "core/feature.h"
#include "engine/core/slot.h"

namespace game {

class WalletUISettings : public engine::Asset {
    KF_ASSET(WalletUISettings)
};
BOOST_DESCRIBE_STRUCT(WalletUISettings, (), ())

struct WalletUIData {
    KF_RECORD(WalletUIData)
};
BOOST_DESCRIBE_STRUCT(WalletUIData, (), ())

struct WalletUIEvents {
    engine::Slot<void()> Show{"WalletUIEvents.Show"};
    engine::Slot<void()> Hide{"WalletUIEvents.Hide"};
};

KF_FEATURE_SYSTEM(WalletUI)

}  // namespace game
