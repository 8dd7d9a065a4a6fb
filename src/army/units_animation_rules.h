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

}  // namespace game
