// The bonus claim's feature: the panel that comes up, with the game paused, after a projectile
// takes a bomb bonus; claiming resumes the game.
#pragma once

#include "core/feature.h"
#include "engine/core/slot.h"
#include "engine/ui/button.h"

namespace game {

// On the claim panel template.
class BonusView : public engine::Component {
    KF_COMPONENT(BonusView)
    engine::Ref<engine::GameObject> PanelBonus;  // the panel; its look is authored
    engine::Ref<engine::Button> ButtonClaim;     // resumes the game
};
BOOST_DESCRIBE_STRUCT(BonusView, (), (PanelBonus, ButtonClaim))

class BonusUISettings : public engine::Asset {
    KF_ASSET(BonusUISettings)
    engine::Ref<BonusView> View;
};
BOOST_DESCRIBE_STRUCT(BonusUISettings, (), (View))

struct BonusUIData {
    KF_RECORD(BonusUIData)
};
BOOST_DESCRIBE_STRUCT(BonusUIData, (), ())

struct BonusUIEvents {
    engine::Slot<void()> Show{"BonusUIEvents.Show"};  // nothing raises or subscribes them
    engine::Slot<void()> Hide{"BonusUIEvents.Hide"};
};

KF_FEATURE_SYSTEM(BonusUI)

}  // namespace game
