// The rules of a unit's life and death on the battlefield, from plain values: when a unit dies,
// when a body is taken off the field, and where the death push comes from.
#pragma once

#include "core/shared_types.h"
#include "engine/core/math.h"
#include "levels/levels_system.h"

namespace game {

// A unit dies once its health is used up or it has fallen below the ground (height 0).
bool UnitDies(float health, float height);

// Whether the body of a dead (inactive) unit is taken off the field now: dead blue units lie
// until the red side aims, dead red units until the player aims. Bomb carriers, inactive while
// put away, are never taken off.
bool RemovesBody(UnitSide side, LevelState state, bool bombCarrier);

// The centre of the death push: in front of the hit body part and well below it, so the body
// is thrown backwards and up (axes of the unit, world space, unit length).
engine::Vec3 DeathPushPoint(engine::Vec3 hitPoint, engine::Vec3 forward, engine::Vec3 up);

// The tint factor of a hit unit's flash `elapsed` seconds after the hit: `peak` at the hit,
// falling linearly to 1 (the unit's own colours) at `seconds` and after. A flash of no length
// (seconds 0 or less, or not a number) is no flash.
float FlashTint(float elapsed, float seconds, float peak);

// The scale factor of a group popping into its room `elapsed` seconds after it appeared: from
// kPopStartScale it swells past full size by `overshoot` at 60 percent of `seconds`, then
// settles to exactly 1 at `seconds` and after. No length means full size at once.
inline constexpr float kPopStartScale = 0.2f;
float PopScale(float elapsed, float seconds, float overshoot);

}  // namespace game
