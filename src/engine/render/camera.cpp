/*
 * Builds a camera's view and projection matrices and converts points between world, viewport and
 * screen. The point conversions and rays do not use the matrices: they work from the transform and
 * HalfExtents, so a change to the projection has to be made in both places. Screen conversions are
 * viewport ones scaled by the pixel size, which comes from the world's input.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/world.h"

namespace engine {

namespace {
// Pixel size assumed for a camera that is in no world.
constexpr int kDefaultWidth = 1080, kDefaultHeight = 1920;

// Keeps the sign, never divides by zero (a point in the camera's eye plane).
float SafeDepth(float z) {
    if (std::fabs(z) >= 1e-7f) return z;
    return z < 0 ? -1e-7f : 1e-7f;
}
}  // namespace

Camera* Camera::Main(World& world) {
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->enabled && c->mainCamera) return c;
    return nullptr;
}

Camera* Camera::Main() {
    World* w = World::Current();
    return w ? Main(*w) : nullptr;
}

int Camera::pixelWidth() const {
    World* w = world();
    int v = w ? w->input().screenWidth() : kDefaultWidth;
    // At least 1, so aspect and the screen conversions never divide by zero, for instance before a
    // size has been reported.
    return v > 0 ? v : 1;
}

int Camera::pixelHeight() const {
    World* w = world();
    int v = w ? w->input().screenHeight() : kDefaultHeight;
    return v > 0 ? v : 1;
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The object's scale is replaced by one, so a scaled parent or camera object does not stretch
    // the view.
    return Mat4::TRS(t.position(), t.rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

Mat4 Camera::projectionMatrix(float a) const {
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * a;
        return Mat4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Mat4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

// A field of view of 90 degrees gives tan(45°) = 1, so at aspect 0.5 the result is {0.5, 1}.
// Perspective callers multiply it by the depth.
Vec2 Camera::HalfExtents() const {
    float h = orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad * 0.5f);
    return {h * aspect(), h};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = transform();
    Vec3 v = t.rotation().Inverse() * (world - t.position());
    Vec2 h = HalfExtents();
    float sx = h.x, sy = h.y;
    if (!orthographic) {
        float d = SafeDepth(v.z);
        sx *= d;
        sy *= d;
    }
    // Maps -extent..extent to 0..1: orthographic with size 5, a view-space y of 2.5 gives 0.5 +
    // 0.5 * 2.5 / 5 = 0.75.
    return {0.5f + 0.5f * v.x / sx, 0.5f + 0.5f * v.y / sy, v.z};
}

// Reverses WorldToViewportPoint: y 0.75 with size 5 gives (1.5 - 1) * 5 = 2.5. In perspective a z
// of 0 yields the camera's own position, whatever x and y are.
Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
    Vec2 h = HalfExtents();
    float sx = (vp.x * 2 - 1) * h.x, sy = (vp.y * 2 - 1) * h.y;
    if (!orthographic) {
        sx *= vp.z;
        sy *= vp.z;
    }
    const Transform& t = transform();
    return t.position() + t.rotation() * Vec3{sx, sy, vp.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vec2 vp) const {
    const Transform& t = transform();
    Quat r = t.rotation();
    Vec2 h = HalfExtents();
    float sx = (vp.x * 2 - 1) * h.x, sy = (vp.y * 2 - 1) * h.y;
    Ray ray;
    if (orthographic) {
        ray.direction = r.ForwardAxis().Normalized();
        ray.origin = t.position() + r * Vec3{sx, sy, nearClipPlane};
    } else {
        Vec3 dirView = Vec3{sx, sy, 1}.Normalized();
        ray.direction = (r * dirView).Normalized();
        // The unnormalized direction has z = 1, so scaling it by the near distance lands exactly
        // on the near plane and still on the line from the eye.
        ray.origin = t.position() + r * Vec3{sx * nearClipPlane, sy * nearClipPlane, nearClipPlane};
    }
    return ray;
}

Ray Camera::ScreenPointToRay(Vec2 px) const {
    return ViewportPointToRay({px.x / static_cast<float>(pixelWidth()), px.y / static_cast<float>(pixelHeight())});
}

}  // namespace engine
