// The battle menu's feature: the pause view the battle screen's pause button opens (resume,
// retry, and the sound and vibration switches), and what a retry gives back.
#pragma once

#include "core/feature.h"
#include "engine/core/slot.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace game {

// On the pause view template; every reference is authored.
class PauseView : public engine::Component {
    KF_COMPONENT(PauseView)
    engine::Ref<engine::Button> ButtonResume;        // closes the view, the game runs on
    engine::Ref<engine::Button> ButtonRetry;         // starts the level again from its merge phase
    engine::Ref<engine::Button> ButtonSound;
    engine::Ref<engine::GameObject> SoundOff;        // the off mark over the sound switch
    engine::Ref<engine::Text> TextSound;             // "ON" / "OFF"
    engine::Ref<engine::Button> ButtonVibration;
    engine::Ref<engine::GameObject> VibrationOff;
    engine::Ref<engine::Text> TextVibration;
    engine::Ref<engine::Text> TextLevel;             // "LEVEL 3"
};
BOOST_DESCRIBE_STRUCT(PauseView, (),
                      (ButtonResume, ButtonRetry, ButtonSound, SoundOff, TextSound, ButtonVibration, VibrationOff,
                       TextVibration, TextLevel))

class PauseUISettings : public engine::Asset {
    KF_ASSET(PauseUISettings)
    engine::Ref<PauseView> View;
};
BOOST_DESCRIBE_STRUCT(PauseUISettings, (), (View))

// What the battle under way started with, so a retry can put it back.
struct PauseUIData {
    KF_RECORD(PauseUIData)
    int BombsAtStart = 0;  // CastleData.AmountBombs when the battle was started
    int BombsGiven = 0;    // bombs the battle screen's add button gave since then
};
BOOST_DESCRIBE_STRUCT(PauseUIData, (), (BombsAtStart, BombsGiven))

struct PauseUIEvents {
    engine::Slot<void()> Show{"PauseUIEvents.Show"};  // the battle screen's pause button
    engine::Slot<void()> Hide{"PauseUIEvents.Hide"};  // closes the view as resume does
};

KF_FEATURE_SYSTEM(PauseUI)

}  // namespace game
