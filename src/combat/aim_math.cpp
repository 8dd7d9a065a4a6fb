#include "combat/aim_math.h"

#include <cmath>

namespace game {

namespace {
// Angles between two rotations read as 0 below 2 * acos(0.999999) degrees (about 0.162), the
// resolution of the rotation comparison the elevation is measured with.
const float kAngleResolution = 2.0f * std::acos(0.999999f) * engine::kRad2Deg;
}  // namespace

bool IsFinite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

ForceAndAngle DragToForceAndAngle(engine::Vec3 d, float length, ForceAndAngle previous) {
    ForceAndAngle r = previous;
    if (std::isfinite(length)) r.force = engine::Clamp(100.0f * length, 0.0f, 100.0f);
    if (d.x != 0 && d.y != 0 && std::isfinite(d.x) && std::isfinite(d.y)) {
        // Between the horizontal on the reversed drag's side and the drag's line; positive
        // when the reversed drag points up (the drag points down).
        float a = std::atan(std::fabs(d.y) / std::fabs(d.x)) * engine::kRad2Deg;
        if (a < kAngleResolution) a = 0;
        r.angle = d.y < 0 ? a : -a;
    }
    if (r.angle < kAimMinAngle) r.angle = kAimMinAngle;
    return r;
}

engine::Vec3 LaunchVector(float angle, float force, engine::Vec3 direct, float coeffDistance, float maxDistance) {
    if (coeffDistance == 0) return {};
    const float speed = force / coeffDistance * maxDistance;
    return engine::Quat::AngleAxis(angle, engine::Vec3::Forward()) * direct * speed;
}

engine::Vec3 ArcPoint(engine::Vec3 start, engine::Vec3 v, float gravity, float t) {
    return {start.x + v.x * t, start.y + v.y * t - 0.5f * gravity * t * t, 0};
}

engine::Vec3 DotScale(int i, int n) {
    const float s = n > 0 ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
    return {s, s, 1};
}

float RangeToGround(engine::Vec3 v, float gravity, float height) {
    const float s = v.Length();
    if (!(s > 0.00001f) || !(gravity > 0)) return 0;
    const engine::Vec3 n = v / s;
    const float vy = s * n.y;
    float radicand = vy * vy + height * 2 * gravity;
    if (!(radicand > 0)) radicand = 0;  // starts below the ground and never climbs to it
    const float root = std::sqrt(radicand);
    // A level launch has n.y = 0: the general form divides by it, the closed form does not.
    const float range = n.y == 0 ? s * n.x * (vy + root) / gravity : (n.x * vy / gravity) * (vy + root) / n.y;
    return std::isfinite(range) ? range : 0;
}

engine::Vec3 UnitLaunchVector(engine::Vec3 aim, float gravity, float distance, float height) {
    const engine::Vec3 n = aim.Normalized();
    const float nx = std::fabs(n.x);
    float speed;
    if (n.y > 0) {
        const float s = n.y * (gravity * distance) / nx;
        speed = std::sqrt(s * s / (2 * gravity * height + 2 * s)) / n.y;
    } else if (distance == 0) {
        speed = 0;
    } else {
        // The closed form above divides by n.y and so turns the speed around for a downward
        // aim; this is the same arc's speed with its sign kept.
        speed = distance / nx * std::sqrt(gravity / (2 * (height + distance * n.y / nx)));
    }
    return {speed * nx, speed * n.y, speed * n.z};
}

AimLine UnitAimLine(engine::Vec3 fire, engine::Vec3 target, engine::Vec3 aim, float gravity) {
    AimLine line;
    if (!IsFinite(target)) target = {};
    line.fire = fire;
    line.target = target;
    line.fireGround = {fire.x, 0, fire.z};
    line.targetGround = {target.x, 0, target.z};
    const float distance = engine::Distance(line.fireGround, line.targetGround);
    const float height = fire.y - target.y;
    line.vector = UnitLaunchVector(aim, gravity, distance, height);
    const engine::Vec3 offset = line.targetGround - line.fireGround;
    if (!IsFinite(line.vector)) {
        line.vector = engine::Vec3::Up();  // no arc at the aim's elevation reaches the target
        return line;
    }
    if (engine::Approx(line.vector, {}) || engine::Approx(offset, {})) return line;
    // The look rotation carries +z onto the offset; a quarter turn about up first carries +x
    // onto +z.
    const engine::Quat turn =
        engine::Quat::LookRotation(offset, engine::Vec3::Up()) * engine::Quat::AngleAxis(-90, engine::Vec3::Up());
    line.vector = turn * line.vector;
    if (!IsFinite(line.vector)) line.vector = engine::Vec3::Up();
    return line;
}

}  // namespace game
