// Where a box lands on a camera's view: the viewport extent (0 to 1 across and up) of its corners.
#pragma once

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"

namespace kf_view_test {

struct Seen {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;  // viewport 0..1
};

inline Seen Look(const engine::Camera& cam, const engine::Bounds& b) {
    Seen s;
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 v = cam.WorldToViewportPoint(
            {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z});
        s.left = std::min(s.left, v.x);
        s.right = std::max(s.right, v.x);
        s.bottom = std::min(s.bottom, v.y);
        s.top = std::max(s.top, v.y);
    }
    return s;
}

}  // namespace kf_view_test
