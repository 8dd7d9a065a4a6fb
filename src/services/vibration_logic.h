// Plays haptic requests through the engine's haptics (traced always; felt on a game
// controller's rumble where one is attached), rate-limited by the drop window and honouring the
// on/off value.
#pragma once

#include "services/vibration_system.h"

namespace game {

class VibrationLogic : public engine::Component {
    KF_COMPONENT(VibrationLogic)
    // Creation: subscribes VibrationOn, VibrationOff and VibrationPlay.
    void Awake() override;

    void VibrationOn();   // CurrentVibrationVolume = 1
    void VibrationOff();  // CurrentVibrationVolume = 0
    // Drops the request inside the window or while off; else opens a new window and plays the
    // request's impact (None plays nothing).
    void VibrationPlay(VibrationEnum vibrationType);

private:
    float _timeNextVibration = 0;  // game-clock seconds: the earliest time the next request may play
};
BOOST_DESCRIBE_STRUCT(VibrationLogic, (), ())

}  // namespace game
