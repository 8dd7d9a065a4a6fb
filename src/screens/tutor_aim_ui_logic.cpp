#include "screens/tutor_aim_ui_logic.h"

#include "levels/levels_system.h"

namespace game {

void TutorAimUILogic::LateUpdate() {
    const LevelsData& levels = LevelsSystem::Data();
    const LevelObject* level = levels.CurrentLevel.get();
    const bool aimReady = level && level->State == LevelState::BlueAimReady;
    if (aimReady && levels.LevelNumber == 1 && !_isActive) {
        _isActive = true;
        StartRoutine(ShowView());
    }
    if (!aimReady && _isActive) Hide();
}

engine::Routine TutorAimUILogic::ShowView() {
    co_await engine::WaitSeconds(kShowDelay);
    Show();
}

void TutorAimUILogic::Show() {
    // A turn that moved on during the wait shows nothing.
    if (!_isActive) return;
    TutorView* view = CreateView(TutorUISystem::Settings().View, "TutorUISettings.View");
    if (!view) return;
    SetActive(view->PanelTutorBuy, false);
    SetActive(view->PanelTutorMerge, false);
    SetActive(view->PanelTutorAim, true);
}

void TutorAimUILogic::Hide() {
    _isActive = false;
    // A wait begun in this turn must not show the hint in a later one.
    StopAllRoutines();
    DestroyView();
}

}  // namespace game
