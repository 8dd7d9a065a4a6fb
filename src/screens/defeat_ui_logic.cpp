/*
 * Supplies the defeat screen's result kind and view to the shared ResultUILogic flow.
 */
#include "screens/defeat_ui_logic.h"

namespace game {

ResultKind DefeatUILogic::Kind() const { return {false, VibrationEnum::NormalShort, false}; }

ResultView* DefeatUILogic::CreateResultView() {
    return CreateView(DefeatUISystem::Settings().View, "DefeatUISettings.View");
}

}  // namespace game
