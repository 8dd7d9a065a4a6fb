// The haptic pulses of the merge board, raised through VibrationEvents.VibrationPlay.
#pragma once

#include "core/shared_types.h"

namespace game {
void PlayVibration(VibrationEnum request);
}  // namespace game
