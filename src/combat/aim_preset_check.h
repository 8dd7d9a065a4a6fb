// Content rules of the aim's tuning values: the ones without which target search and every arc
// of the battle cannot be computed.
#pragma once

namespace engine {
class ErrorSink;
}

namespace game {

class AimPreset;

// RadiusAiming > 0 (the capture radius and the arc's sampling step), RandomMiss within 0-100
// (percent), Gravity > 0 (every arc comes down) and CoeffDistance != 0 (the force divisor).
void ValidateAimPreset(const AimPreset& preset, engine::ErrorSink& errors);

}  // namespace game
