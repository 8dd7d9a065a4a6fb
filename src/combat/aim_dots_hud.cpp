/*
 * Turns a frame's UI draw list into grown rectangles and tests projected points against them,
 * keeping no state between calls.
 */
#include "combat/aim_dots_hud.h"

#include <algorithm>

namespace game {

std::vector<engine::UiRect> HudPanels(const engine::UiDrawList& ui, float minAlpha, float margin) {
    std::vector<engine::UiRect> out;
    for (const engine::UiDrawItem& item : ui.items) {
        if (item.kind != engine::UiDrawKind::Quad || item.color.a < minAlpha) continue;
        const engine::UiRect& r = item.rect;
        // With margin 8, a 100 by 40 quad at (10, 10) becomes 116 by 56 at (2, 2).
        out.push_back({r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin});
    }
    return out;
}

bool DotClearOfHud(engine::Vec3 p, const std::vector<engine::UiRect>& panels) {
    // Negated so that a depth that is NaN also counts as not seen.
    if (!(p.z > 0)) return false;
    const engine::Vec2 at{p.x, p.y};
    return std::none_of(panels.begin(), panels.end(), [&](const engine::UiRect& r) { return r.Contains(at); });
}

}  // namespace game
