// The type records of the screen root, its view animators and the safe area, registered by
// register_screens.cpp.
#include "engine/core/type_record.h"
#include "screens/safe_area.h"
#include "screens/ui_animators.h"
#include "screens/ui_system.h"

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
