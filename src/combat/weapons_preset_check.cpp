/*
 * Checks the numbers of a weapon or projectile preset and reports each bad one to the error sink
 * under a path made of "/" and the field name. The checks run independently, so one preset can
 * yield several errors in a single pass. Nothing is returned or corrected, as the presets are read
 * through const references.
 */
#include "combat/weapons_preset_check.h"

#include <cmath>
#include <string>

#include "combat/weapons_system.h"
#include "engine/content/errors.h"

namespace game {

namespace {
void NotNegative(engine::ErrorSink& errors, const char* field, float v, const std::string& why) {
    // The isfinite test turns away positive infinity, which v >= 0 alone would let through; NaN
    // fails both.
    if (std::isfinite(v) && v >= 0) return;
    errors.Error(std::string("/") + field, std::string(field) + " is " + std::to_string(v) + ": " + why);
}
}  // namespace

void ValidateWeaponPreset(const WeaponPreset& p, engine::ErrorSink& errors) {
    NotNegative(errors, "DelayFire", p.DelayFire, "the seconds from the muzzle flash to the shot must be 0 or more");
    NotNegative(errors, "FireInterval", p.FireInterval,
                "the seconds between shots must be 0 (one shot per volley) or more");
    NotNegative(errors, "RandomInterval", p.RandomInterval,
                "the upper end of the random extra wait must be 0 or more");
    NotNegative(errors, "AttackRange", p.AttackRange, "the weapon's reach must be 0 or more");
}

void ValidateBulletPreset(const BulletPreset& p, engine::ErrorSink& errors) {
    NotNegative(errors, "Radius", p.Radius, "the radius of the projectile's hit test must be 0 or more");
    if (!std::isfinite(p.FlySpeed))
        errors.Error("/FlySpeed", "FlySpeed is " + std::to_string(p.FlySpeed) +
                                      ": give a number (0 leaves the projectile where it is, 25 suits an arrow)");
    if (!std::isfinite(p.Damage))
        errors.Error("/Damage", "Damage is " + std::to_string(p.Damage) +
                                    ": give a number (above 400 makes a bomb, below 400 an arrow)");
    // Negated so that NaN, which fails both comparisons, is reported too; 0 and 1 themselves pass,
    // 1.2 does not.
    if (!(p.HitShake >= 0 && p.HitShake <= 1))
        errors.Error("/HitShake", "HitShake is " + std::to_string(p.HitShake) +
                                      ": give the camera kick of a hit from 0 (none) to 1 (as hard as a blast)");
}

}  // namespace game
