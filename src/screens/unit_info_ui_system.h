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
    // What the group is and what changed against the kind it was merged from (unit_card.h).
    engine::Ref<engine::Text> TextName;
    engine::Ref<engine::Text> TextTier;
    engine::Ref<engine::Text> TextUnits;
    engine::Ref<engine::Text> TextUnitsChange;
    engine::Ref<engine::Text> TextHealthChange;
    engine::Ref<engine::Text> TextDamageChange;
    engine::Ref<engine::Text> TextGroup;
    engine::Ref<engine::Text> TextGroupBefore;
};
BOOST_DESCRIBE_STRUCT(UnitInfoView, (),
                      (ButtonClaim, IconUnit, TextHealth, TextDamage, TextName, TextTier, TextUnits, TextUnitsChange,
                       TextHealthChange, TextDamageChange, TextGroup, TextGroupBefore))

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
