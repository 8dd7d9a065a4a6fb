/*
 * Supplies the shared result flow with the winning case: IsWin true, HighLong vibration, next
 * level.
 */
#include "screens/victory_ui_logic.h"

namespace game {

ResultKind VictoryUILogic::Kind() const { return {true, VibrationEnum::HighLong, true}; }

ResultView* VictoryUILogic::CreateResultView() {
    return CreateView(VictoryUISystem::Settings().View, "VictoryUISettings.View");
}

}  // namespace game
