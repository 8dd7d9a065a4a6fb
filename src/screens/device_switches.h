// What the screens ask of the sound and vibration services: haptic requests, and the two
// on/off switches of the settings panel. Kept in one place so the screens never depend on how
// those services store their switches.
#pragma once

#include "core/shared_types.h"

namespace game {

// Raises VibrationEvents.VibrationPlay with v.
void RequestVibration(VibrationEnum v);

// The switches as the services hold them now.
bool SoundIsOn();
bool VibrationIsOn();
// Applied at once: the sound volume follows (SoundEvents.SoundValue), vibration is switched
// (VibrationEvents.VibrationOn / VibrationOff); the services keep them in their own records.
void SetSoundOn(bool on);
void SetVibrationOn(bool on);

}  // namespace game
