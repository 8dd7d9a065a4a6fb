/*
 * Turns vibration events into haptic calls. The on and off handlers write the shared volume, and
 * the play handler reads it, so a switch takes effect from the next request on.
 */
#include "services/vibration_logic.h"

#include "engine/services/services.h"
#include "services/vibration_rules.h"

namespace game {

void VibrationLogic::Awake() {
    VibrationEvents& ev = VibrationSystem::Events();
    ev.VibrationOn += [this] { VibrationOn(); };
    ev.VibrationOff += [this] { VibrationOff(); };
    ev.VibrationPlay += [this](VibrationEnum v) { VibrationPlay(v); };
}

void VibrationLogic::VibrationOn() { VibrationSystem::Data().CurrentVibrationVolume = 1; }
void VibrationLogic::VibrationOff() { VibrationSystem::Data().CurrentVibrationVolume = 0; }

void VibrationLogic::VibrationPlay(VibrationEnum vibrationType) {
    // Without a world the clock reads 0: the first request passes, and with a delay of 0.2 later
    // ones are dropped while the clock stays at 0.
    const float now = world() ? static_cast<float>(world()->time()) : 0.0f;
    if (!AdmitVibration(_timeNextVibration, now, VibrationSystem::Data().CurrentVibrationVolume,
                        VibrationSystem::Settings().delayNextVibration))
        return;
    const std::optional<engine::HapticImpact> impact = ImpactFor(vibrationType);
    if (!impact) return;
    if (engine::Services* s = engine::Services::Current(); s && s->haptics) s->haptics->Play(*impact);
}

}  // namespace game
