#include "screens/tutor_bomb_ui_logic.h"

#include "castle/castle_system.h"
#include "levels/levels_system.h"
#include "screens/battle_bombs.h"
#include "screens/pause_ui_system.h"

namespace game {

void TutorBombUILogic::Created() {
    Listen(CastleSystem::Events().ReleaseBonus, [this](int id) { ReleaseBonus(id); });
    // A level loaded again (a retry, a replay) meets the hint afresh at its first aiming turn.
    Listen(LevelsSystem::Events().LevelRestart, [this] { Hide(); });
}

void TutorBombUILogic::LateUpdate() {
    if (TutorView* view = View<TutorView>()) FollowBombButton(*view);
    const LevelsData& levels = LevelsSystem::Data();
    const LevelObject* level = levels.CurrentLevel.get();
    if (levels.LevelNumber != 2 || _showed || !level || level->State != LevelState::BlueAimReady || _isActive)
        return;
    // A castle without bomb carriers never shows the bomb controls: no hint, no bomb given.
    CollectBombUnits(_bombUnits);
    if (_bombUnits.empty()) return;
    _isActive = true;
    StartRoutine(ShowView());
    int& bombs = CastleSystem::Data().AmountBombs;
    if (bombs == 0) {
        bombs = 1;
        // A gift of the hint: a retry of this battle keeps it.
        PauseUISystem::Data().BombsGiven += 1;
    }
}

engine::Routine TutorBombUILogic::ShowView() {
    co_await engine::WaitSeconds(kShowDelay);
    Show();
}

void TutorBombUILogic::Show() {
    if (!_isActive) return;
    TutorView* view = CreateView(TutorUISystem::Settings().View, "TutorUISettings.View");
    if (!view) return;
    SetActive(view->PanelTutorBuy, true);
    SetActive(view->PanelTutorMerge, false);
    SetActive(view->PanelTutorAim, false);
    SetActive(view->TextToBuy, false);
    SetActive(view->TextToUse, true);
    if (engine::World* w = world()) _battleView = w->FindObjectOfType<BattleView>();
    // Placed at once, so the pointer does not wait at its template position for the next late
    // update.
    FollowBombButton(*view);
}

void TutorBombUILogic::FollowBombButton(TutorView& view) {
    // The battle view is searched for only while the reference is empty, and again once the view
    // it held is gone.
    if (!_battleView)
        if (engine::World* w = world()) _battleView = w->FindObjectOfType<BattleView>();
    BattleView* battle = _battleView.get();
    engine::Button* bomb = battle ? battle->ButtomBomb.get() : nullptr;
    // While the bomb controls are hidden (the player aims, the volley flies) the pointer would
    // point at nothing.
    const bool shown = bomb && bomb->gameObject().activeInHierarchy();
    SetActive(view.PanelTutorBuy, shown);
    engine::Button* pointer = view.ButtonTutorBuy.get();
    if (!shown || !pointer) return;
    auto* from = bomb->GetComponent<engine::RectTransform>();
    pointer->transform().SetPosition(from ? from->worldPosition() : bomb->transform().position());
}

void TutorBombUILogic::ReleaseBonus(int) {
    _showed = true;
    Hide();
}

void TutorBombUILogic::Hide() {
    _isActive = false;
    // Ends a wait still running, so it cannot create the view after the hint was dismissed.
    StopAllRoutines();
    DestroyView();
}

}  // namespace game
