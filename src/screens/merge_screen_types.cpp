// The type records of the merge-phase screens (merge screen, tutorial, wallet display, unit
// info popup), registered by register_screens.cpp.
#include "engine/core/type_record.h"
#include "screens/merge_ui_logic.h"
#include "screens/tutor_ui_logic.h"
#include "screens/unit_info_ui_logic.h"
#include "screens/wallet_ui_logic.h"

KF_TYPE(game::MergeUISystem)
KF_TYPE(game::MergeUISettings)
KF_TYPE(game::MergeUILogic)
KF_TYPE(game::MergeView)
KF_RECORD_TYPE(game::MergeUIData)
KF_TYPE(game::TutorUISystem)
KF_TYPE(game::TutorUISettings)
KF_TYPE(game::TutorUILogic)
KF_TYPE(game::TutorView)
KF_RECORD_TYPE(game::TutorUIData)
KF_TYPE(game::WalletUISystem)
KF_TYPE(game::WalletUISettings)
KF_TYPE(game::WalletUILogic)
KF_TYPE(game::WalletView)
KF_TYPE(game::FlyInfoView)
KF_RECORD_TYPE(game::WalletUIData)
KF_TYPE(game::UnitInfoUISystem)
KF_TYPE(game::UnitInfoUISettings)
KF_TYPE(game::UnitInfoUILogic)
KF_TYPE(game::UnitInfoView)
KF_RECORD_TYPE(game::UnitInfoUIData)
