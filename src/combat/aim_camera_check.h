// Content rules without which a battle turn could stall: a volley ends when its fly point comes
// within CastleDistanceHookCamera of the castle shot at, and the red side's authored aim must
// point toward the blue castle at all.
#pragma once

namespace engine {
class ErrorSink;
}

namespace game {

class AimPreset;
class AimCreateLogic;

// The red side's base elevation is kept within this many degrees of the horizontal: at +-90 the
// red arc has no horizontal part and never comes near the blue castle.
constexpr int kRedAimAngleLimit = 89;

// CastleDistanceHookCamera > 0 (at 0 or below no fly point is ever near enough a castle).
void ValidateCameraHook(const AimPreset& preset, engine::ErrorSink& errors);
// _aimAngleRed within +-kRedAimAngleLimit degrees.
void ValidateRedAim(const AimCreateLogic& aim, engine::ErrorSink& errors);

}  // namespace game
