#include "screens/bonus_ui_logic.h"

#include "core/game_system.h"
#include "levels/levels_system.h"
#include "screens/battle_ui_logic.h"

namespace game {

void BonusUILogic::Created() {
    Listen(CastleSystem::Events().TakeBonus, [this](BonusRef* b) { TakeBonus(b); });
    // A level loaded again (a retry from the battle menu) drops a claim still under way: its
    // battle is gone, and the reload resumes the game.
    Listen(LevelsSystem::Events().LevelRestart, [this] {
        StopAllRoutines();
        _waiting = false;
        Hide();
    });
}

void BonusUILogic::TakeBonus(BonusRef* bonusRef) {
    if (!bonusRef || bonusRef->ID != BattleUILogic::kBombBonus) return;
    if (_waiting || _isActive) return;
    GameSystem::Data().GamePause = true;
    _waiting = true;
    StartRoutine(ShowView());
}

engine::Routine BonusUILogic::ShowView() {
    co_await engine::WaitSeconds(kShowDelay);
    Show();
}

void BonusUILogic::Show() {
    _waiting = false;
    BonusView* view = CreateView(BonusUISystem::Settings().View, "BonusUISettings.View");
    if (!view) {
        // Nothing to claim with: the game must not stay paused behind a panel that is not there.
        GameSystem::Data().GamePause = false;
        return;
    }
    OnClick(view->ButtonClaim, [this] { ButtonClaim(); });
    // Held here too: the battle menu, resumed during the wait, has let the game run.
    GameSystem::Data().GamePause = true;
    _isActive = true;
}

void BonusUILogic::ButtonClaim() {
    GameSystem::Data().GamePause = false;
    Hide();
}

void BonusUILogic::Hide() {
    _isActive = false;
    DestroyView();
}

}  // namespace game
