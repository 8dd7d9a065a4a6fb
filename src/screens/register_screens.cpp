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

// The type records of these types are built once each, in screen_types.cpp (the screen root and
// its animators), merge_screen_types.cpp and battle_screen_types.cpp: this file only sees their
// declarations, so registering costs no reflection code here (one file for all would be the
// slowest of the build).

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
