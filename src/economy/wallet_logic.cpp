/*
 * Turns money requests and unit deaths into changes of WalletData. Both paths end in MoneyChange,
 * which updates the two totals before raising MoneyChanged, so listeners read the new amounts.
 */
#include "economy/wallet_logic.h"

#include "army/units_system.h"
#include "screens/wallet_ui_system.h"

namespace game {

void WalletLogic::Awake() {
    WalletSystem::Events().MoneyChange += [this](float delta) { MoneyChange(delta); };
    UnitsSystem::Events().UnitDeath += [this](UnitObject* unit) { UnitDeath(unit); };
}

void WalletLogic::Start() { WalletUISystem::Events().Show.Raise(); }

void WalletLogic::MoneyChange(float delta) {
    WalletData& w = WalletSystem::Data();
    w.Money += delta;
    w.MoneyBattle += delta;
    WalletSystem::Events().MoneyChanged.Raise();
}

// A unit without a preset pays nothing and raises no MoneyChanged.
void WalletLogic::UnitDeath(UnitObject* unit) {
    if (!unit || !unit->Preset) return;
    MoneyChange(static_cast<float>(unit->Preset->Income));
}

void WalletLogic::ClearMoneyBattle() { WalletSystem::Data().MoneyBattle = 0; }

}  // namespace game
