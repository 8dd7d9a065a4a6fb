// Where on screen the sky can show: above the horizon. Below it the sky's colour is the horizon
// colour, which is the clear colour wherever a sky is drawn, so the sky pass leaves that part out
// instead of testing every pixel there against the ground.
#pragma once

#include "engine/core/math.h"

namespace engine {

// The lowest clip-space y (-1 .. 1) at which the view ray through (x, y) can point above the
// horizon, for x across the screen; the ray there is forward + right * x + up * y (right and up
// scaled by the view's half extents at unit distance). -1 (all of it) unless the camera's up
// axis points upward; a small margin below the line keeps the edge pixel.
float SkyClipBottom(Vec3 forward, Vec3 right, Vec3 up);

}  // namespace engine
