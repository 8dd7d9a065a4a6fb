#include "screens/device_switches.h"

#include "services/sound_system.h"
#include "services/vibration_system.h"

namespace game {

void RequestVibration(VibrationEnum v) { VibrationSystem::Events().VibrationPlay.Raise(v); }

bool SoundIsOn() { return SoundSystem::Data().CurrentSoundVolume > 0; }

bool VibrationIsOn() { return VibrationSystem::Data().CurrentVibrationVolume != 0; }

void SetSoundOn(bool on) {
    // The services keep the volume and store it; full volume when switched back on.
    SoundSystem::Events().SoundValue.Raise(on ? 1.0f : 0.0f);
}

void SetVibrationOn(bool on) {
    if (on) VibrationSystem::Events().VibrationOn.Raise();
    else VibrationSystem::Events().VibrationOff.Raise();
}

}  // namespace game
