// Exact query geometry for the primitive shapes, in world space (no physics library).
//
// Directions are unit length; `t` is the distance along them. Rays that start inside a shape do
// not hit it. Sphere sweeps assume the sphere does not overlap the shape at its start (test that
// first with the Closest* functions): the hit point lies on the shape, the normal points out.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine::physics_detail {

struct Box {
    Vec3 c;
    Vec3 axis[3];  // unit, orthogonal
    Vec3 half;     // half extents along the axes
};

struct Capsule {
    Vec3 a, b;  // segment ends (equal for a sphere)
    float r = 0;
};

struct SurfaceHit {
    float t = 0;
    Vec3 point;
    Vec3 normal;
};

// The point of a shape nearest p (p itself when inside), the outward normal there (for an
// inside point: of the nearest face), and the distance (0 inside).
struct Closest {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

bool RaySphere(Vec3 o, Vec3 d, float maxT, Vec3 c, float r, SurfaceHit& out);
bool RayBox(Vec3 o, Vec3 d, float maxT, const Box& b, SurfaceHit& out);
bool RayCapsule(Vec3 o, Vec3 d, float maxT, const Capsule& c, SurfaceHit& out);
// A convex polytope {x : Dot(n, x) <= w} for planes (n.x, n.y, n.z, w), in its own frame.
bool RayPlanes(Vec3 o, Vec3 d, float maxT, const std::vector<Vec4>& planes, SurfaceHit& out);

bool SweepSphereCapsule(Vec3 o, Vec3 d, float maxT, float r, const Capsule& c, SurfaceHit& out);
bool SweepSphereBox(Vec3 o, Vec3 d, float maxT, float r, const Box& b, SurfaceHit& out);

Closest ClosestOnCapsule(const Capsule& c, Vec3 p);
Closest ClosestOnBox(const Box& b, Vec3 p);
// Inside test for a polytope: the plane p is least deep behind (its index), or -1 when outside.
int InsidePlanes(const std::vector<Vec4>& planes, Vec3 p);

Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p);

}  // namespace engine::physics_detail
