// The sound and vibration switches as a settings panel shows them, for any view that names its
// parts ButtonSound, SoundOff, TextSound, ButtonVibration, VibrationOff and TextVibration (the
// merge screen's settings panel and the battle menu): a switch flips its service at once and
// shows its off mark and "ON" / "OFF" text.
#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "screens/device_switches.h"

namespace game {

// One switch's look: the off mark over it while off, "ON" / "OFF" beside it.
inline void ShowSwitch(const engine::Ref<engine::GameObject>& offMark, const engine::Ref<engine::Text>& label,
                       bool on) {
    if (engine::GameObject* o = offMark.get()) o->SetActive(!on);
    if (engine::Text* t = label.get()) t->text = on ? "ON" : "OFF";
}

// Both switches' look from the services' state now.
template <class View>
void ShowDeviceSwitches(const View& view) {
    ShowSwitch(view.SoundOff, view.TextSound, SoundIsOn());
    ShowSwitch(view.VibrationOff, view.TextVibration, VibrationIsOn());
}

// Clicks on the switches flip their service and refresh the look; the listeners go with the
// buttons, which go with the view.
template <class View>
void AttachDeviceSwitches(View& view) {
    if (engine::Button* b = view.ButtonSound.get()) b->AddListener([&view] {
        SetSoundOn(!SoundIsOn());
        ShowDeviceSwitches(view);
    });
    if (engine::Button* b = view.ButtonVibration.get()) b->AddListener([&view] {
        SetVibrationOn(!VibrationIsOn());
        ShowDeviceSwitches(view);
    });
    ShowDeviceSwitches(view);
}

}  // namespace game
