// The touch joystick's arithmetic on plain numbers (screen pixels, origin bottom-left).
#pragma once

#include "engine/core/math.h"

namespace game {

// SizeToScreen x pixel width x 0.5: a drag of that many pixels has strength 1.
float JoystickSensitivity(float sizeToScreen, int pixelWidth);

// The fixed centre of a static joystick: StaticViewPosition (-1..1 across the screen) in pixels.
engine::Vec3 JoystickStaticCentre(engine::Vec3 staticViewPosition, int pixelWidth, int pixelHeight);

// (pointer - centre) / sensitivity, z 0. Zero when the sensitivity is not a positive number (a
// screen of no width): no strength rather than an infinite one.
engine::Vec3 JoystickOffset(engine::Vec2 pointer, engine::Vec3 centre, float sensitivity);

struct JoystickDirection {
    engine::Vec3 direct;  // unit length, or zero when value is 1e-5 or less
    float value = 0;      // length of the offset
};
JoystickDirection JoystickDirectionOf(engine::Vec3 directValue);

// A viewport point (0..1 across the view) in screen pixels, z 0: where a world point's centre
// sits on a screen of that size.
engine::Vec3 JoystickViewportToScreen(engine::Vec3 viewport, int pixelWidth, int pixelHeight);

}  // namespace game
