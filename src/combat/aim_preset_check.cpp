/*
 * Reports tuning values outside their allowed range to the error sink, each under its field's path
 * and with the offending number in the message. The checks are independent, so one pass can report
 * several fields, and the preset itself is left unchanged.
 */
#include "combat/aim_preset_check.h"

#include <cmath>
#include <string>

#include "combat/aim_system.h"
#include "engine/content/errors.h"

namespace game {

namespace {
std::string Num(float v) { return std::to_string(v); }
}  // namespace

void ValidateAimPreset(const AimPreset& p, engine::ErrorSink& errors) {
    // These conditions are negated comparisons so that NaN, which fails every ordered comparison,
    // is reported; a plain "<= 0" would let it through.
    if (!(p.RadiusAiming > 0))
        errors.Error("/RadiusAiming", "RadiusAiming is " + Num(p.RadiusAiming) +
                                          ": the capture radius of target search must be above 0 (2.5 suits the "
                                          "default world scale)");
    if (!(p.RandomMiss >= 0 && p.RandomMiss <= 100))
        errors.Error("/RandomMiss", "RandomMiss is " + Num(p.RandomMiss) +
                                        ": the share of targets a volley leaves out is a percentage, 0 to 100");
    if (!(p.Gravity > 0))
        errors.Error("/Gravity", "Gravity is " + Num(p.Gravity) +
                                     ": every arc of the battle must come down, so it must be above 0");
    if (!(p.PullDeadZone >= 0 && p.PullDeadZone < 100))
        errors.Error("/PullDeadZone", "PullDeadZone is " + Num(p.PullDeadZone) +
                                          ": the force below which a release does not fire is a percentage from 0 "
                                          "up to (not including) 100, or no pull could ever fire (8 suits a touch "
                                          "screen)");
    // NaN compares unequal to 0, so the first test alone would accept it; the finite test catches
    // it along with infinity, which would turn every launch speed into 0. Negative values pass.
    if (!(p.CoeffDistance != 0) || !std::isfinite(p.CoeffDistance))
        errors.Error("/CoeffDistance", "CoeffDistance is " + Num(p.CoeffDistance) +
                                           ": the launch speed divides the force by it, so it must not be 0 (100 "
                                           "makes MaxDistance the full-force speed)");
}

}  // namespace game
