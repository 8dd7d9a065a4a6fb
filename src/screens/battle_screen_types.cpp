// The type records of the battle-side screens (battle, bonus claim, aim readout, the aim and
// bomb tutorials, victory, defeat, the pause menu), registered by register_screens.cpp.
#include "engine/core/type_record.h"
#include "screens/aim_ui_logic.h"
#include "screens/battle_ui_logic.h"
#include "screens/bonus_ui_logic.h"
#include "screens/defeat_ui_logic.h"
#include "screens/pause_ui_logic.h"
#include "screens/tutor_aim_ui_logic.h"
#include "screens/tutor_bomb_ui_logic.h"
#include "screens/victory_ui_logic.h"

// Data structs, declared with KF_RECORD in their headers, take KF_RECORD_TYPE here, while
// components and assets take KF_TYPE; keep the two in step when adding a type. A screen feature
// usually brings five entries: system, settings, data, logic and view. The aim and bomb tutorials
// have just their logic listed. Registration itself happens elsewhere, so a new entry here also
// needs adding there.
KF_TYPE(game::BattleUISystem)
KF_TYPE(game::BattleUISettings)
KF_RECORD_TYPE(game::BattleUIData)
KF_TYPE(game::BattleUILogic)
KF_TYPE(game::BattleView)
KF_TYPE(game::BonusUISystem)
KF_TYPE(game::BonusUISettings)
KF_RECORD_TYPE(game::BonusUIData)
KF_TYPE(game::BonusUILogic)
KF_TYPE(game::BonusView)
KF_TYPE(game::TutorAimUILogic)
KF_TYPE(game::TutorBombUILogic)
KF_TYPE(game::AimUISystem)
KF_TYPE(game::AimUISettings)
KF_RECORD_TYPE(game::AimUIData)
KF_TYPE(game::AimUILogic)
KF_TYPE(game::AimView)
KF_TYPE(game::VictoryUISystem)
KF_TYPE(game::VictoryUISettings)
KF_RECORD_TYPE(game::VictoryUIData)
KF_TYPE(game::VictoryUILogic)
KF_TYPE(game::VictoryView)
KF_TYPE(game::DefeatUISystem)
KF_TYPE(game::DefeatUISettings)
KF_RECORD_TYPE(game::DefeatUIData)
KF_TYPE(game::DefeatUILogic)
KF_TYPE(game::DefeatView)
KF_TYPE(game::PauseUISystem)
KF_TYPE(game::PauseUISettings)
KF_RECORD_TYPE(game::PauseUIData)
KF_TYPE(game::PauseUILogic)
KF_TYPE(game::PauseView)
