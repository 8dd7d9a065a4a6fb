/*
 * Passes each request straight on, with no pause or setting check here.
 */
#include "army/merge_feedback.h"

#include "services/vibration_system.h"

namespace game {

void PlayVibration(VibrationEnum request) { VibrationSystem::Events().VibrationPlay.Raise(request); }

}  // namespace game
