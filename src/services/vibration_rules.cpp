/*
 * Decides whether a request may play and how strong it is, keeping no state: the caller owns the
 * window end and passes it by reference.
 */
#include "services/vibration_rules.h"

namespace game {

std::optional<engine::HapticImpact> ImpactFor(VibrationEnum request) {
    switch (request) {
        case VibrationEnum::LowShort:
        case VibrationEnum::LowMiddle:
        case VibrationEnum::LowLong: return engine::HapticImpact::Light;
        case VibrationEnum::NormalShort:
        case VibrationEnum::NormalMiddle:
        case VibrationEnum::NormalLong: return engine::HapticImpact::Medium;
        case VibrationEnum::HighShort:
        case VibrationEnum::HighMiddle:
        case VibrationEnum::HighLong: return engine::HapticImpact::Heavy;
        case VibrationEnum::None: break;
    }
    return std::nullopt;
}

bool AdmitVibration(float& next, float now, float volume, float delay) {
    if (next > now) return false;
    if (volume == 0) return false;
    // With delay 0.2, a request passing at 10.0 sets next to 10.2; one at 10.1 is dropped without
    // extending the window, one at 10.3 passes.
    next = now + delay;
    return true;
}

}  // namespace game
