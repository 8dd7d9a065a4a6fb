#include "engine/render/sky_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Clip-space margin under the horizon line: a pixel or two on any screen.
constexpr float kSkyClipMargin = 0.01f;

float SkyClipBottom(Vec3 forward, Vec3 right, Vec3 up) {
    if (!(up.y > 1e-6f)) return -1;
    // ray.y = forward.y + right.y * x + up.y * y is 0 on the horizon; lowest over x in [-1, 1].
    const float y = -(forward.y + std::fabs(right.y)) / up.y - kSkyClipMargin;
    if (!std::isfinite(y)) return -1;
    return std::clamp(y, -1.0f, 1.0f);
}

}  // namespace engine
