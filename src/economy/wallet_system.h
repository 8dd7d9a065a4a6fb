// The wallet feature: the player's money, the money of the current battle, and the stored
// record of the money between runs.
#pragma once

#include <string>
#include <vector>

#include "core/feature.h"
#include "engine/core/math.h"
#include "engine/core/slot.h"
#include "economy/unit_prices.h"  // the price rule, published with the wallet records

namespace game {

class WalletSettings : public engine::Asset {
    KF_ASSET(WalletSettings)
    std::string StoreName = "wallet_data";  // preference-store key of the wallet record
    bool ClearSavedData = false;            // when true the stored money is ignored at load
    float IncomeMultiplier = 1;             // nothing reads it
};
BOOST_DESCRIBE_STRUCT(WalletSettings, (), (StoreName, ClearSavedData, IncomeMultiplier))

struct WalletData {
    KF_RECORD(WalletData)
    float Money = 0;        // 30 on a first run
    float MoneyBattle = 0;  // sum of the changes since the last battle start
    float Income = 0;       // nothing reads it
    float Reward = 0;       // nothing reads it
};
BOOST_DESCRIBE_STRUCT(WalletData, (), (Money, MoneyBattle, Income, Reward))

// Stored under WalletSettings.StoreName: the whole part of the money.
struct WalletStore {
    KF_RECORD(WalletStore)
    int Money = 0;
};
BOOST_DESCRIBE_STRUCT(WalletStore, (), (Money))

struct WalletEvents {
    engine::Slot<void(float)> MoneyChange{"WalletEvents.MoneyChange"};  // delta
    engine::Slot<void()> MoneyChanged{"WalletEvents.MoneyChanged"};
    engine::Slot<void(int, engine::Vec3)> MoneyFly{"WalletEvents.MoneyFly"};  // amount, world point
};

KF_FEATURE_SYSTEM(Wallet)

// The wallet triad; nothing creates wallet objects.
class WalletRef : public engine::Component {
    KF_COMPONENT(WalletRef)
};
BOOST_DESCRIBE_STRUCT(WalletRef, (), ())

class WalletPreset : public engine::Asset {
    KF_ASSET(WalletPreset)
    std::string Name;
    std::string Icon;
    engine::Ref<WalletRef> Template;
};
BOOST_DESCRIBE_STRUCT(WalletPreset, (), (Name, Icon, Template))

class WalletObject : public engine::Component {
    KF_COMPONENT(WalletObject)
    engine::AssetPtr<WalletPreset> Preset;
    engine::Ref<WalletRef> Ref;
};
BOOST_DESCRIBE_STRUCT(WalletObject, (), (Preset, Ref))

}  // namespace game
