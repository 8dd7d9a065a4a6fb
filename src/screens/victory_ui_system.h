// The victory screen's feature: its view template. VictoryUIData holds nothing and the Show / Hide
// slots are neither raised nor heard (the screen follows the level state).
#pragma once

#include "core/feature.h"
#include "engine/core/slot.h"
#include "screens/victory_defeat_screen.h"

namespace game {

// On the victory view template; every reference is authored.
class VictoryView : public ResultView {
    KF_COMPONENT(VictoryView)
};
BOOST_DESCRIBE_STRUCT(VictoryView, (ResultView), ())

class VictoryUISettings : public engine::Asset {
    KF_ASSET(VictoryUISettings)
    engine::Ref<VictoryView> View;
};
BOOST_DESCRIBE_STRUCT(VictoryUISettings, (), (View))

struct VictoryUIData {
    KF_RECORD(VictoryUIData)
};
BOOST_DESCRIBE_STRUCT(VictoryUIData, (), ())

struct VictoryUIEvents {
    engine::Slot<void()> Show{"VictoryUIEvents.Show"};  // nothing raises or subscribes them
    engine::Slot<void()> Hide{"VictoryUIEvents.Hide"};
};

KF_FEATURE_SYSTEM(VictoryUI)

}  // namespace game
