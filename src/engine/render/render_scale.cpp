/*
 * Fits the scene's pixel size to the screen: the scale is settled first, the height cap may lower
 * it, and rounding comes last.
 */
#include "engine/render/render_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {

SceneResolution SceneResolutionFor(int screenWidth, int screenHeight, float renderScale, int heightMax) {
    const int w = std::max(screenWidth, 1), h = std::max(screenHeight, 1);
    float s = std::isfinite(renderScale) && renderScale > 0 ? std::min(renderScale, 1.0f) : 1.0f;
    // 1920x1080 at 0.5 with a cap of 360: 540 is over, so s becomes 1/3, giving 640x360.
    if (heightMax > 0 && static_cast<float>(h) * s > static_cast<float>(heightMax))
        s = static_cast<float>(heightMax) / static_cast<float>(h);
    SceneResolution r;
    r.scale = s;
    r.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * s)));
    r.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * s)));
    if (s >= 1.0f) r = {w, h, 1.0f};
    return r;
}

}  // namespace engine
