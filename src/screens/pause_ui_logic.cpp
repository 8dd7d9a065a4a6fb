/*
 * Opens the battle menu and ties the game's pause to it: Show sets GamePause, LateUpdate keeps it
 * set, and Resume clears it. Retry closes the view without clearing the pause, puts wallet and
 * bombs back through StockAfterRetry, and asks for a level restart. The bomb figures it needs are
 * recorded when LevelStart is raised.
 */
#include "screens/pause_ui_logic.h"

#include <string>

#include "castle/castle_system.h"
#include "core/game_system.h"
#include "economy/wallet_system.h"
#include "levels/levels_system.h"
#include "screens/battle_rules.h"
#include "screens/retry_rules.h"
#include "screens/screen_text.h"
#include "screens/switch_panel.h"

namespace game {

namespace {

LevelObject* Level() { return LevelsSystem::Data().CurrentLevel.get(); }

bool InBattle() {
    const LevelObject* level = Level();
    return level && BattleUnderWay(level->State);
}

}  // namespace

void PauseUILogic::Created() {
    Listen(PauseUISystem::Events().Show, [this] { Show(); });
    Listen(PauseUISystem::Events().Hide, [this] { Resume(); });
    Listen(LevelsSystem::Events().LevelStart, [] {
        PauseUIData& d = PauseUISystem::Data();
        // Taken at the start of each battle, since the stock changes once bombs are used or given.
        d.BombsAtStart = CastleSystem::Data().AmountBombs;
        d.BombsGiven = 0;
    });
}

void PauseUILogic::LateUpdate() {
    if (!_isActive) return;
    if (!InBattle()) {
        Resume();
        return;
    }
    GameSystem::Data().GamePause = true;
}

void PauseUILogic::Show() {
    if (_isActive || !InBattle()) return;
    GameData& game = GameSystem::Data();
    if (game.GamePause) {
        // A claim panel (or the app's start-up) holds the game; resuming from the menu would
        // release it behind that panel's back.
        engine::Log::Debug("PauseUILogic: the game is paused already; no menu");
        return;
    }
    PauseView* view = CreateView(PauseUISystem::Settings().View, "PauseUISettings.View");
    if (!view) return;
    // Paused only once the view exists; otherwise a missing template would leave the game stopped
    // with no button to resume it.
    game.GamePause = true;
    OnClick(view->ButtonResume, [this] { Resume(); });
    OnClick(view->ButtonRetry, [this] { Retry(); });
    AttachDeviceSwitches(*view);
    SetText(view->TextLevel, LevelText(LevelsSystem::Data().LevelNumber));
    _isActive = true;
}

void PauseUILogic::Hide() {
    _isActive = false;
    DestroyView();
}

void PauseUILogic::Resume() {
    // Without this check a Hide event with no menu open would release a pause that something else
    // holds.
    if (!_isActive) return;
    Hide();
    GameSystem::Data().GamePause = false;
}

void PauseUILogic::Retry() {
    if (!_isActive) return;
    LevelObject* level = Level();
    if (!level || !BattleUnderWay(level->State)) {
        Resume();
        return;
    }
    Hide();
    WalletData& wallet = WalletSystem::Data();
    CastleData& castles = CastleSystem::Data();
    const PauseUIData& start = PauseUISystem::Data();
    // With 120 money, 30 of it from this battle, 3 bombs at the start and 1 given, the player is
    // left with 90 money, 0 battle money and 4 bombs.
    const RetryStock after = StockAfterRetry({wallet.Money, wallet.MoneyBattle, castles.AmountBombs},
                                             start.BombsAtStart, start.BombsGiven);
    wallet.Money = after.money;
    wallet.MoneyBattle = after.moneyBattle;
    castles.AmountBombs = after.bombs;
    // The fields above were written directly, so listeners such as the merge screen's price
    // buttons hear of the change only through this raise.
    WalletSystem::Events().MoneyChanged.Raise();
    engine::Log::Info("PauseUILogic: retry of level " + std::to_string(LevelsSystem::Data().LevelNumber) +
                      " from its merge phase");
    // The game stays paused through the reload; the loaded level resumes it (GameLogic).
    level->State = LevelState::None;
    LevelsSystem::Events().LevelRestart.Raise();
}

}  // namespace game
