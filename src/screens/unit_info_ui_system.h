// The unit info popup's feature: the view that introduces a unit kind the first time the
// player obtains one.
#pragma once

#include "core/feature.h"
#include "engine/core/slot.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace game {

class UnitInfoView : public engine::Component {
    KF_COMPONENT(UnitInfoView)
    engine::Ref<engine::Button> ButtonClaim;  // dismisses the popup
    engine::Ref<engine::Image> IconUnit;
    engine::Ref<engine::Text> TextHealth;
    engine::Ref<engine::Text> TextDamage;
};
BOOST_DESCRIBE_STRUCT(UnitInfoView, (), (ButtonClaim, IconUnit, TextHealth, TextDamage))

class UnitInfoUISettings : public engine::Asset {
    KF_ASSET(UnitInfoUISettings)
    engine::Ref<UnitInfoView> View;
};
BOOST_DESCRIBE_STRUCT(UnitInfoUISettings, (), (View))

struct UnitInfoUIData {
    KF_RECORD(UnitInfoUIData)
};
BOOST_DESCRIBE_STRUCT(UnitInfoUIData, (), ())

struct UnitInfoUIEvents {
    engine::Slot<void()> Show{"UnitInfoUIEvents.Show"};  // nothing raises or subscribes them
    engine::Slot<void()> Hide{"UnitInfoUIEvents.Hide"};
};

KF_FEATURE_SYSTEM(UnitInfoUI)

}  // namespace game
