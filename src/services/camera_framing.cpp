#include "services/camera_framing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace game {

std::optional<engine::Vec3> FrameBox(const engine::Bounds& box, engine::Vec3 forward, engine::Vec3 up,
                                     float fieldOfView, float aspect, const FramingBand& band,
                                     float minDistance) {
    const engine::Vec3 right = engine::Cross(up, forward);
    const float ty = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
    // The band in normalised device coordinates (-1 bottom / left, +1 top / right).
    const float lo = -1 + 2 * band.bottom, hi = 1 - 2 * band.top;
    const float kx = (1 - 2 * band.side) * ty * aspect;
    if (!(ty > 0) || !(aspect > 0) || !(hi > lo) || !(kx > 0)) return std::nullopt;

    // In the camera's axes, a corner at (X, Y, Z) seen from a camera at (cx, cy, -w) is inside
    // the band when |X - cx| <= kx (Z + w) and lo ty (Z + w) <= Y - cy <= hi ty (Z + w). Each
    // bound gives the nearest w at which an offset fits them all; the offset is then the middle
    // of what fits.
    constexpr float inf = std::numeric_limits<float>::infinity();
    float xLo = -inf, xHi = inf, yLo = -inf, yHi = inf;  // max(X - kx Z), min(X + kx Z), ...
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 p{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                             i & 4 ? box.max.z : box.min.z};
        const float X = engine::Dot(p, right), Y = engine::Dot(p, up), Z = engine::Dot(p, forward);
        xLo = std::max(xLo, X - kx * Z);
        xHi = std::min(xHi, X + kx * Z);
        yLo = std::max(yLo, Y - hi * ty * Z);
        yHi = std::min(yHi, Y - lo * ty * Z);
    }
    const float w = std::max({(xLo - xHi) / (2 * kx), (yLo - yHi) / ((hi - lo) * ty),
                              minDistance - engine::Dot(box.center(), forward)});
    const float cx = (xLo + xHi) * 0.5f;
    const float cy = ((yLo - hi * ty * w) + (yHi - lo * ty * w)) * 0.5f;
    return right * cx + up * cy - forward * w;
}

engine::Bounds Union(const engine::Bounds& a, const engine::Bounds& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

std::optional<engine::Bounds> NearestPairBox(const std::vector<engine::Bounds>& from,
                                             const std::vector<engine::Bounds>& to) {
    std::optional<engine::Bounds> out;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Bounds& a : from)
        for (const engine::Bounds& b : to) {
            // The gap between the two along x (0 when they overlap).
            const float gap = std::max({0.0f, b.min.x - a.max.x, a.min.x - b.max.x});
            if (gap < best) {
                best = gap;
                out = Union(a, b);
            }
        }
    return out;
}

CameraView ViewFor(LevelState state) {
    using S = LevelState;
    switch (state) {
        case S::BlueMerge: return CameraView::Merge;
        case S::BlueShowRedCastle:
        case S::BlueArrowsFlyEnd:
        case S::RedAimReady:
        case S::RedAimProgress:
        case S::RedFire: return CameraView::FrameRed;
        case S::BlueAimReady:
        case S::BlueAimProgress:
        case S::BlueFire: return CameraView::Aim;
        case S::BlueArrowsFly:
        case S::RedArrowsFly: return CameraView::Volley;
        case S::RedArrowsFlyEnd: return CameraView::FrameBlue;
        case S::BattleComplete: return CameraView::Hold;  // the result screen over the last view
        default: return CameraView::Authored;
    }
}

std::vector<engine::Bounds> ChildBounds(const engine::GameObject& root) {
    std::vector<engine::Bounds> out;
    for (const auto& child : root.children())
        if (const std::optional<engine::Bounds> b = WorldBounds(*child)) out.push_back(*b);
    return out;
}

std::optional<engine::Bounds> WorldBounds(const engine::GameObject& root) {
    std::optional<engine::Bounds> out;
    struct Rec {
        static void Walk(const engine::GameObject& g, std::optional<engine::Bounds>& out) {
            if (!g.activeInHierarchy()) return;
            const auto* filter = g.GetComponent<engine::MeshFilter>();
            if (filter && filter->mesh && g.GetComponent<engine::MeshRenderer>()) {
                const engine::Bounds b = filter->mesh->bounds();
                const engine::Mat4& m = g.transform().localToWorldMatrix();
                for (int i = 0; i < 8; ++i) {
                    const engine::Vec3 p = m.MultiplyPoint3x4(
                        {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z});
                    if (!out) out = engine::Bounds{p, p};
                    out->min = {std::min(out->min.x, p.x), std::min(out->min.y, p.y), std::min(out->min.z, p.z)};
                    out->max = {std::max(out->max.x, p.x), std::max(out->max.y, p.y), std::max(out->max.z, p.z)};
                }
            }
            for (const auto& child : g.children()) Walk(*child, out);
        }
    };
    Rec::Walk(root, out);
    return out;
}

}  // namespace game
