/*
 * Turns a pointer position into a drag vector measured against a sensitivity in pixels, then
 * splits that vector into a unit direction and a length. No state is kept, so each result depends
 * on its arguments alone.
 */
#include "services/joystick_math.h"

#include <cmath>

namespace game {

namespace {
// Below this length a drag has no direction (the engine's normalisation limit).
constexpr float kNoDirection = 1e-5f;
}  // namespace

float JoystickSensitivity(float sizeToScreen, int pixelWidth) {
    return sizeToScreen * static_cast<float>(pixelWidth) * 0.5f;
}

engine::Vec3 JoystickStaticCentre(engine::Vec3 staticViewPosition, int pixelWidth, int pixelHeight) {
    return {static_cast<float>(pixelWidth) * 0.5f * (staticViewPosition.x + 1),
            static_cast<float>(pixelHeight) * 0.5f * (staticViewPosition.y + 1), 0};
}

engine::Vec3 JoystickOffset(engine::Vec2 pointer, engine::Vec3 centre, float sensitivity) {
    // The negated comparison also catches NaN, which a plain "<= 0" test would let through to the
    // division.
    if (!(sensitivity > 0) || !std::isfinite(sensitivity)) return {};
    return {(pointer.x - centre.x) / sensitivity, (pointer.y - centre.y) / sensitivity, 0};
}

JoystickDirection JoystickDirectionOf(engine::Vec3 directValue) {
    JoystickDirection d;
    d.value = std::sqrt(directValue.x * directValue.x + directValue.y * directValue.y + directValue.z * directValue.z);
    // A tiny drag keeps its measured length while direct stays zero.
    if (d.value > kNoDirection)
        d.direct = {directValue.x / d.value, directValue.y / d.value, directValue.z / d.value};
    return d;
}

engine::Vec3 JoystickViewportToScreen(engine::Vec3 viewport, int pixelWidth, int pixelHeight) {
    return {viewport.x * static_cast<float>(pixelWidth), viewport.y * static_cast<float>(pixelHeight), 0};
}

}  // namespace game
