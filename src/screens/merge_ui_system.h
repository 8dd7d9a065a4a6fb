// The merge screen's feature: the view shown while the level is in BlueMerge (the two buy
// buttons with their prices, the start button, the castle progress bar and the settings panel).
#pragma once

#include "core/feature.h"
#include "engine/core/slot.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"

namespace game {

// On the merge view template; every reference is authored.
class MergeView : public engine::Component {
    KF_COMPONENT(MergeView)
    engine::Ref<engine::Button> ButtonSetup;            // opens and closes the settings panel
    engine::Ref<engine::Button> ButtonStart;            // starts the battle
    engine::Ref<engine::Button> ButtonAddUnit;          // buys an archer group
    engine::Ref<engine::GameObject> ButtonAddUnitOff;   // shown while an archer cannot be bought
    engine::Ref<engine::Button> ButtonAddBallista;      // buys a ballista group
    engine::Ref<engine::GameObject> ButtonAddBallistaOff;
    engine::Ref<engine::Text> TextUnitMoney;            // archer price
    engine::Ref<engine::Text> TextBallistaMoney;        // ballista price
    engine::Ref<engine::GameObject> PanelProgress;      // holds the castle progress bar
    engine::Ref<engine::Slider> CastleProgress;         // 0 to 1
    engine::Ref<engine::Text> TextProgress;             // "33%"
    // The settings panel: sound and vibration on/off, applied at once.
    engine::Ref<engine::GameObject> PanelSetup;
    engine::Ref<engine::Button> ButtonSetupClose;
    engine::Ref<engine::Button> ButtonSound;
    engine::Ref<engine::GameObject> SoundOff;           // the off mark over the sound switch
    engine::Ref<engine::Text> TextSound;                // "ON" / "OFF"
    engine::Ref<engine::Button> ButtonVibration;
    engine::Ref<engine::GameObject> VibrationOff;
    engine::Ref<engine::Text> TextVibration;
    engine::Ref<engine::Text> TextLevel;                // "LEVEL 3"
};
BOOST_DESCRIBE_STRUCT(MergeView, (),
                      (ButtonSetup, ButtonStart, ButtonAddUnit, ButtonAddUnitOff, ButtonAddBallista, ButtonAddBallistaOff,
                       TextUnitMoney, TextBallistaMoney, PanelProgress, CastleProgress, TextProgress, PanelSetup,
                       ButtonSetupClose, ButtonSound, SoundOff, TextSound, ButtonVibration, VibrationOff, TextVibration,
                       TextLevel))

class MergeUISettings : public engine::Asset {
    KF_ASSET(MergeUISettings)
    engine::Ref<MergeView> View;
};
BOOST_DESCRIBE_STRUCT(MergeUISettings, (), (View))

struct MergeUIData {
    KF_RECORD(MergeUIData)
};
BOOST_DESCRIBE_STRUCT(MergeUIData, (), ())

struct MergeUIEvents {
    engine::Slot<void()> Show{"MergeUIEvents.Show"};  // nothing raises or subscribes them
    engine::Slot<void()> Hide{"MergeUIEvents.Hide"};
};

KF_FEATURE_SYSTEM(MergeUI)

}  // namespace game
