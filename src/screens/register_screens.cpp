#include "screens/register_screens.h"

#include "core/register_feature.h"
#include "screens/aim_ui_logic.h"
#include "screens/battle_ui_logic.h"
#include "screens/battle_view_check.h"
#include "screens/bonus_ui_logic.h"
#include "screens/defeat_ui_logic.h"
#include "screens/merge_ui_logic.h"
#include "screens/pause_ui_logic.h"
#include "screens/safe_area.h"
#include "screens/tutor_aim_ui_logic.h"
#include "screens/tutor_bomb_ui_logic.h"
#include "screens/tutor_ui_logic.h"
#include "screens/ui_animators.h"
#include "screens/ui_system.h"
#include "screens/unit_info_ui_logic.h"
#include "screens/victory_ui_logic.h"
#include "screens/wallet_ui_logic.h"
#include "engine/core/type_record.h"

// The type record of every type this folder registers, built here once (the battle-side
// screens in battle_screen_types.cpp: one file for all would be the slowest of the build).
KF_TYPE(game::UISystem)
KF_TYPE(game::UISettings)
KF_RECORD_TYPE(game::UIData)
KF_TYPE(game::UILogic)
KF_TYPE(game::AnimationBase)
KF_TYPE(game::AnimationMove)
KF_TYPE(game::AnimationScale)
KF_TYPE(game::UIAnimator)
KF_TYPE(game::AnimatorUIAlpha)
KF_TYPE(game::AnimatorUIMove)
KF_TYPE(game::SafeArea)
KF_TYPE(game::MergeUISystem)
KF_TYPE(game::MergeUISettings)
KF_RECORD_TYPE(game::MergeUIData)
KF_TYPE(game::MergeUILogic)
KF_TYPE(game::MergeView)
KF_TYPE(game::TutorUISystem)
KF_TYPE(game::TutorUISettings)
KF_RECORD_TYPE(game::TutorUIData)
KF_TYPE(game::TutorUILogic)
KF_TYPE(game::TutorView)
KF_TYPE(game::WalletUISystem)
KF_TYPE(game::WalletUISettings)
KF_RECORD_TYPE(game::WalletUIData)
KF_TYPE(game::WalletUILogic)
KF_TYPE(game::WalletView)
KF_TYPE(game::FlyInfoView)
KF_TYPE(game::UnitInfoUISystem)
KF_TYPE(game::UnitInfoUISettings)
KF_RECORD_TYPE(game::UnitInfoUIData)
KF_TYPE(game::UnitInfoUILogic)
KF_TYPE(game::UnitInfoView)

namespace game {

// One RegisterFeature per screen feature, its singleton first, then its logic and view types.
// The screen root comes first; the view animators belong to it.
void RegisterScreensFeatures() {
    RegisterFeature<UISystem, UILogic, AnimationBase, AnimationMove, AnimationScale, UIAnimator, AnimatorUIAlpha,
                    AnimatorUIMove, SafeArea>();
    RegisterFeature<MergeUISystem, MergeUILogic, MergeView>();
    RegisterFeature<TutorUISystem, TutorUILogic, TutorView>();
    RegisterFeature<BattleUISystem, BattleUILogic, BattleView>(
        {engine::CheckEvery<BattleView>(ValidateViewParts<BattleView>)});
    RegisterFeature<BonusUISystem, BonusUILogic, BonusView>(
        {engine::CheckEvery<BonusView>(ValidateViewParts<BonusView>)});
    // The aim and bomb hints share the tutorial feature's singleton and view.
    RegisterFeature<TutorAimUILogic, TutorBombUILogic>();
    RegisterFeature<AimUISystem, AimUILogic, AimView>(
        {engine::CheckEvery<AimView>(ValidateViewParts<AimView>)});
    RegisterFeature<WalletUISystem, WalletUILogic, WalletView, FlyInfoView>();
    RegisterFeature<UnitInfoUISystem, UnitInfoUILogic, UnitInfoView>();
    RegisterFeature<VictoryUISystem, VictoryUILogic, VictoryView>();
    RegisterFeature<DefeatUISystem, DefeatUILogic, DefeatView>();
    RegisterFeature<PauseUISystem, PauseUILogic, PauseView>(
        {engine::CheckEvery<PauseView>(ValidateViewParts<PauseView>)});
}

}  // namespace game
