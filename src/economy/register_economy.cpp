#include "economy/register_economy.h"

#include "economy/wallet_logic.h"
#include "economy/wallet_save_load_logic.h"

namespace game {

void RegisterEconomyTypes() {
    engine::RegisterType<WalletSettings>();
    engine::RegisterType<WalletData>();
    engine::RegisterType<WalletStore>();
    engine::RegisterType<WalletSystem>();
    engine::RegisterType<WalletRef>();
    engine::RegisterType<WalletPreset>();
    engine::RegisterType<WalletObject>();
    engine::RegisterType<WalletLogic>();
    engine::RegisterType<WalletSaveLoadLogic>();
}

}  // namespace game
