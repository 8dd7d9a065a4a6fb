// The defeat screen's feature: its view template. DefeatUIData holds nothing and the Show / Hide
// slots are neither raised nor heard (the screen follows the level state).
#pragma once

#include "core/feature.h"
#include "engine/core/slot.h"
#include "screens/victory_defeat_screen.h"

namespace game {

// On the defeat view template; every reference is authored.
class DefeatView : public ResultView {
    KF_COMPONENT(DefeatView)
};
BOOST_DESCRIBE_STRUCT(DefeatView, (ResultView), ())

class DefeatUISettings : public engine::Asset {
    KF_ASSET(DefeatUISettings)
    engine::Ref<DefeatView> View;
};
BOOST_DESCRIBE_STRUCT(DefeatUISettings, (), (View))

struct DefeatUIData {
    KF_RECORD(DefeatUIData)
};
BOOST_DESCRIBE_STRUCT(DefeatUIData, (), ())

struct DefeatUIEvents {
    engine::Slot<void()> Show{"DefeatUIEvents.Show"};  // nothing raises or subscribes them
    engine::Slot<void()> Hide{"DefeatUIEvents.Hide"};
};

KF_FEATURE_SYSTEM(DefeatUI)

}  // namespace game
