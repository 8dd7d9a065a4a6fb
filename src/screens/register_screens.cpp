#include "screens/register_screens.h"

#include "core/register_feature.h"
#include "screens/merge_ui_logic.h"
#include "screens/tutor_ui_logic.h"
#include "screens/ui_animators.h"
#include "screens/ui_system.h"
#include "screens/unit_info_ui_logic.h"
#include "screens/wallet_ui_logic.h"

namespace game {

// One RegisterFeature per screen feature, its singleton first, then its logic and view types.
// The screen root comes first; the view animators belong to it.
void RegisterScreensFeatures() {
    RegisterFeature<UISystem, UILogic, AnimationBase, AnimationMove, AnimationScale, UIAnimator, AnimatorUIAlpha,
                    AnimatorUIMove>();
    RegisterFeature<MergeUISystem, MergeUILogic, MergeView>();
    RegisterFeature<TutorUISystem, TutorUILogic, TutorView>();
    RegisterFeature<WalletUISystem, WalletUILogic, WalletView, FlyInfoView>();
    RegisterFeature<UnitInfoUISystem, UnitInfoUILogic, UnitInfoView>();
}

}  // namespace game
