// Which dots of the aim's arcs the HUD would cover. The HUD's panels are translucent, so a dot
// under one shows through it as if drawn over it; such dots are hidden instead.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_draw_list.h"

namespace game {

// The panels of a frame's UI: every quad drawn at least minAlpha opaque (texts sit on panels
// and are left out), grown by `margin` pixels on each side (a dot's radius on screen).
std::vector<engine::UiRect> HudPanels(const engine::UiDrawList& ui, float minAlpha, float margin);

// A dot at this screen point (pixels, origin bottom-left, z the distance in front of the camera)
// is seen on screen outside every panel. Points behind the camera count as not seen.
bool DotClearOfHud(engine::Vec3 screenPoint, const std::vector<engine::UiRect>& panels);

}  // namespace game
