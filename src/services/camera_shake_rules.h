// The camera shake's rules on plain values. A shake is a "trauma" level from 0 to 1: each kick
// adds to it, it falls linearly with time, and the camera's offset is the largest offset times
// trauma squared (small kicks barely move the view, a blast moves it clearly), along a smooth
// deterministic wobble so the same run shakes the same way.
#pragma once

#include "engine/core/math.h"

namespace game {

// Trauma after a kick of `strength` (0 to 1; negative or not a number adds nothing): the sum,
// capped at 1, so a salvo of hits never throws the view further than one blast.
float AddTrauma(float trauma, float strength);

// Trauma after `dt` seconds falling at `decay` per second; never below 0. A decay of 0 or less
// (or not a number) ends the shake at once rather than holding it forever.
float DecayTrauma(float trauma, float dt, float decay);

// The offset along the camera's right (x) and up (y) axes at game time `time`: each axis
// maxOffset * trauma^2 times a sum of two sines at `frequency` (per second) and an unrelated
// multiple, scaled so its size never exceeds maxOffset * trauma^2.
engine::Vec2 ShakeOffset(float trauma, float maxOffset, float frequency, double time);

}  // namespace game
