// The aim's rules on plain numbers: force and elevation from a drag, the launch vector, the
// points and sizes of the drawn arc, the horizontal range of an arc and the per-unit launch
// vector that brings a projectile from its fire point to its target at the aim's elevation.
//
// Every arc follows point(t) = start + t * v, lowered by g * t^2 / 2, in the x-y plane.
#pragma once

#include "engine/core/math.h"

namespace game {

// Elevations of the aim are clamped from below only: a drag pointing up launches downwards
// at most this steeply.
constexpr float kAimMinAngle = -20.0f;

// Force (percent) and elevation (degrees) after one frame of a held drag with offset `direct`
// and length `length` (joystick units: one unit or more is full force). The elevation follows
// the reversed drag, measured against the horizontal on whichever side it points, so dragging
// down launches upwards whatever the left/right direction. A drag exactly horizontal or
// vertical keeps the previous elevation; below about 0.162 degrees it reads as 0. Values that
// are not finite keep the previous ones.
struct ForceAndAngle {
    float force = 0;
    float angle = 0;
};
ForceAndAngle DragToForceAndAngle(engine::Vec3 direct, float length, ForceAndAngle previous);

// `direct` turned by `angle` degrees about +z (+x toward +y), scaled by
// force / coeffDistance * maxDistance. Zero when coeffDistance is 0 (a content error).
engine::Vec3 LaunchVector(float angle, float force, engine::Vec3 direct, float coeffDistance, float maxDistance);

// The arc's point at flight parameter t from `start`, in the plane z = 0.
engine::Vec3 ArcPoint(engine::Vec3 start, engine::Vec3 v, float gravity, float t);

// Size of dot i of n: the first is full size, the last 1/n.
engine::Vec3 DotScale(int i, int n);

// Horizontal distance, signed like v.x, that the arc launched with v from height `height`
// covers before it comes down to height 0. 0 for a launch speed of 1e-5 or less or a gravity
// that is not positive; a launch that never reaches the ground (below it and too slow to climb
// there) counts the root of the negative as 0. Never NaN or infinite.
float RangeToGround(engine::Vec3 v, float gravity, float height);

// The launch vector, in a frame whose +x points horizontally toward the target, of an arc at
// the elevation of `aim` from a fire point `height` above the target and `distance` away from
// it horizontally. Aims above the horizontal use the closed form
//   V = sqrt(s^2 / (2 g h + 2 s)) / n.y, s = n.y g d / |n.x|;
// aims at or below it the physical speed d / cos(a) * sqrt(g / (2 (h + d tan a))), so such
// shots reach their targets. Zero at distance 0; not finite when no arc exists.
engine::Vec3 UnitLaunchVector(engine::Vec3 aim, float gravity, float distance, float height);

// One unit's aim line: from fire point F to target T (a target that is not finite is read as
// the origin), the launch vector turned so that its +x points horizontally from F toward T.
// The vector stays unturned along +x when it or the horizontal offset is zero, and becomes
// straight up (0, 1, 0) when no arc reaches the target (not finite).
struct AimLine {
    engine::Vec3 fire;          // F
    engine::Vec3 target;        // T as used
    engine::Vec3 fireGround;    // F at height 0
    engine::Vec3 targetGround;  // T at height 0
    engine::Vec3 vector;        // the unit's launch vector
};
AimLine UnitAimLine(engine::Vec3 fire, engine::Vec3 target, engine::Vec3 aim, float gravity);

bool IsFinite(engine::Vec3 v);

}  // namespace game
