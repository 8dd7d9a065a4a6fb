// The vibration feature: haptic requests (VibrationEvents.VibrationPlay with a VibrationEnum)
// played as light, medium or heavy impacts, at most one per drop window, unless the player
// switched vibration off (kept in the preference store by VibrationStoreLogic).
#pragma once

#include <string>

#include "core/feature.h"
#include "core/shared_types.h"
#include "engine/core/slot.h"

namespace game {

class VibrationSettings : public engine::Asset {
    KF_ASSET(VibrationSettings)
    std::string StoreName = "vibration";  // preference-store key of the vibration record
    float Volume = 1;                     // on/off of a first run; 0 means off
    float delayNextVibration = 0.2f;      // seconds after a played request in which others are dropped
};
BOOST_DESCRIBE_STRUCT(VibrationSettings, (), (StoreName, Volume, delayNextVibration))

struct VibrationData {
    KF_RECORD(VibrationData)
    float CurrentVibrationVolume = 0;  // 0: vibration off; any other value: on
};
BOOST_DESCRIBE_STRUCT(VibrationData, (), (CurrentVibrationVolume))

struct VibrationEvents {
    engine::Slot<void()> VibrationOn{"VibrationEvents.VibrationOn"};
    engine::Slot<void()> VibrationOff{"VibrationEvents.VibrationOff"};
    engine::Slot<void(VibrationEnum)> VibrationPlay{"VibrationEvents.VibrationPlay"};
    // Not handled: nothing raises it.
    engine::Slot<void(VibrationEnum, float)> VibrationPlayDelay{"VibrationEvents.VibrationPlayDelay"};
};

KF_FEATURE_SYSTEM(Vibration)

// Has no fields.
class VibrationPreset : public engine::Asset {
    KF_ASSET(VibrationPreset)
};
BOOST_DESCRIBE_STRUCT(VibrationPreset, (), ())

}  // namespace game
