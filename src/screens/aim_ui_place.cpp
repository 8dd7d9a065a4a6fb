#include "screens/aim_ui_place.h"

#include <algorithm>

namespace game {

namespace {

float Inside(float placed, float offset, float size, float root) {
    const float room = (root - size) * 0.5f;  // how far the panel's centre may stray from the root's
    if (room <= 0) return -offset;
    return std::clamp(placed + offset, -room, room) - offset;
}

}  // namespace

engine::Vec2 KeepPanelInside(engine::Vec2 placed, engine::Vec2 offset, engine::Vec2 size, engine::Vec2 rootSize) {
    return {Inside(placed.x, offset.x, size.x, rootSize.x), Inside(placed.y, offset.y, size.y, rootSize.y)};
}

}  // namespace game
