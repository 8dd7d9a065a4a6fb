// An infinite plane, and a ray against it. Plain math: no physics world involved.
#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace engine {

// The points p with Dot(normal, p) + distance == 0; the normal side is the front.
struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;

    Plane() = default;
    // Through a point. A zero normal gives a plane that no ray hits.
    Plane(Vec3 inNormal, Vec3 inPoint) : normal(inNormal.Normalized()), distance(-Dot(normal, inPoint)) {}
    Plane(Vec3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}

    // Signed: positive on the normal side.
    float GetDistanceToPoint(Vec3 p) const { return Dot(normal, p) + distance; }
    bool GetSide(Vec3 p) const { return GetDistanceToPoint(p) > 0; }
    Vec3 ClosestPointOnPlane(Vec3 p) const { return p - normal * GetDistanceToPoint(p); }

    // Ray against the plane (either face). `enter` is the distance along the direction (in units of
    // its length) to the crossing. True only for a crossing ahead of the origin. A ray parallel to
    // the plane gives false with enter 0; a crossing behind the origin gives false with the
    // negative distance; non-finite input gives false with enter 0.
    bool Raycast(Vec3 origin, Vec3 direction, float* enter) const {
        float vdot = Dot(direction, normal);
        float ndot = -Dot(origin, normal) - distance;
        float t = 0;
        bool hit = false;
        if (vdot != 0) {
            t = ndot / vdot;
            if (!std::isfinite(t)) t = 0;
            else hit = t > 0;
        }
        if (enter) *enter = t;
        return hit;
    }
    // Any ray type with `origin` and `direction` (the camera's screen ray).
    template <class R>
    bool Raycast(const R& ray, float* enter) const {
        return Raycast(ray.origin, ray.direction, enter);
    }
};

}  // namespace engine
