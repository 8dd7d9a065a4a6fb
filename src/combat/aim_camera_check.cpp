/*
 * Tests two authored aim values and passes a bad one to the ErrorSink under its field's path, with
 * the value and what is accepted in the message; the value itself is left unchanged.
 */
#include "combat/aim_camera_check.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "combat/aim_create_logic.h"
#include "combat/aim_system.h"
#include "engine/content/errors.h"

namespace game {

void ValidateCameraHook(const AimPreset& p, engine::ErrorSink& errors) {
    // Written as "not above 0" rather than "at or below 0", so that a NaN is reported too.
    if (!(p.CastleDistanceHookCamera > 0))
        errors.Error("/CastleDistanceHookCamera",
                     "CastleDistanceHookCamera is " + std::to_string(p.CastleDistanceHookCamera) +
                         ": a volley ends when its fly point comes this close to the castle shot at, so it must be "
                         "above 0 (12 suits the default world scale)");
}

void ValidateRedAim(const AimCreateLogic& aim, engine::ErrorSink& errors) {
    // Both ends are accepted: -89 and 89 pass, -90 and 90 are reported.
    if (std::abs(aim._aimAngleRed) > kRedAimAngleLimit)
        errors.Error("/_aimAngleRed", "_aimAngleRed is " + std::to_string(aim._aimAngleRed) +
                                          ": the red side's base elevation must lie within -" +
                                          std::to_string(kRedAimAngleLimit) + " to " +
                                          std::to_string(kRedAimAngleLimit) +
                                          " degrees, or its arc never comes near the blue castle (the red shot "
                                          "climbs with a negative angle; -45 is the default)");
}

}  // namespace game
