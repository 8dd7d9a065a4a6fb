/*
 * Drives a result screen from the level state: LateUpdate compares the state and IsWin with what
 * Kind() asks for, starts the delayed ShowView, and hides once the state moves on. ButtonContinue
 * changes level data and raises LevelRestart; it leaves the closing of the view to LateUpdate.
 */
#include "screens/victory_defeat_screen.h"

#include "economy/wallet_system.h"
#include "levels/levels_system.h"
#include "screens/castle_progress.h"
#include "screens/device_switches.h"
#include "screens/victory_defeat_rules.h"
#include "services/sound_system.h"

namespace game {

namespace {

LevelState CurrentState() {
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    return level ? level->State.get() : LevelState::None;
}

}  // namespace

void ResultUILogic::LateUpdate() {
    const bool complete = CurrentState() == LevelState::BattleComplete;
    if (complete && LevelsSystem::Data().IsWin == Kind().shownWhenWon && !_isActive) {
        // Set before the wait starts, or each frame of the 1.5 s delay would start another
        // ShowView.
        _isActive = true;
        StartRoutine(ShowView());
    }
    if (!complete && _isActive) Hide();
}

engine::Routine ResultUILogic::ShowView() {
    co_await engine::WaitSeconds(kShowDelay);
    Show();
}

void ResultUILogic::Show() {
    if (ResultView* view = CreateResultView()) {
        OnClick(view->ButtonContinue, [this] { ButtonContinue(); });
        SetCastleProgress(view);
        SetText(view->TextMoney, MoneyEarnedText(WalletSystem::Data().MoneyBattle));
    }
    // Hide may have cleared this during the wait; set again, it lets LateUpdate take the view down
    // if the battle is no longer complete.
    _isActive = true;
    RequestVibration(Kind().vibration);
    PlaySoundCue(Kind().shownWhenWon ? SoundCue::Victory : SoundCue::Defeat);
}

void ResultUILogic::Hide() {
    _isActive = false;
    DestroyView();
}

void ResultUILogic::ButtonContinue() {
    LevelsData& levels = LevelsSystem::Data();
    LevelObject* level = levels.CurrentLevel.get();
    if (!level || level->State != LevelState::BattleComplete) return;
    level->State = LevelState::None;
    if (Kind().nextLevel) levels.LevelNumber += 1;
    levels.IsWin = false;
    // Raised last, so its listeners find the new level number and the cleared result.
    LevelsSystem::Events().LevelRestart.Raise();
}

void ResultUILogic::SetCastleProgress(ResultView* view) {
    if (!view) return;
    std::vector<const void*> castles;
    for (const auto& c : LevelsSystem::Settings().BlueCastles) castles.push_back(c.get());
    const std::optional<int> shown =
        ResultProgressAt(CastleProgressTable(castles), LevelsSystem::Data().BlueCastleIndex);
    SetActive(view->PanelProgress, shown.has_value());
    if (!shown) return;
    // 33 becomes 0.33; dividing as integers would give 0.
    if (engine::Slider* s = view->CastleProgress.get()) s->SetValue(static_cast<float>(*shown) / 100);
    SetText(view->TextProgress, std::to_string(*shown) + "%");
}

}  // namespace game
