// Applies every change of the player's money and announces it.
#pragma once

#include "economy/wallet_system.h"

namespace game {

class UnitObject;

class WalletLogic : public engine::Component {
    KF_COMPONENT(WalletLogic)
    // Creation: subscribes MoneyChange and UnitsEvents.UnitDeath.
    void Awake() override;
    // Before the first frame: asks the wallet display to show.
    void Start() override;

    // Adds delta to the money and to the battle's money, then raises MoneyChanged. The wallet
    // refuses nothing: the price checks belong to the buyer.
    void MoneyChange(float delta);
    // Pays the unit kind's income.
    void UnitDeath(UnitObject* unit);
    void ClearMoneyBattle();
};
BOOST_DESCRIBE_STRUCT(WalletLogic, (), ())

}  // namespace game
