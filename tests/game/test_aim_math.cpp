// The aim's rules on plain numbers: force and elevation from a drag, the launch vector, the
// dots of the arc, the range to the ground and the per-unit launch vector.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/aim_math.h"

using engine::Vec3;
using namespace game;

namespace {
constexpr float kG = 0.1f;

// The point an arc from `start` with `v` reaches at flight parameter t.
Vec3 Along(Vec3 start, Vec3 v, float t) { return start + v * t - Vec3{0, 0.5f * kG * t * t, 0}; }
}  // namespace

TEST(AimDrag, ForceAndAngleFollowTheReversedDrag) {
    const float r45 = std::sqrt(0.5f);
    const float c10 = std::cos(10 * engine::kDeg2Rad), s10 = std::sin(10 * engine::kDeg2Rad);
    struct Case {
        Vec3 direct;
        float length;
        float force, angle;
    } cases[] = {
        {{-r45, -r45, 0}, 0.5f, 50, 45},      // down-left launches up at 45
        {{r45, -r45, 0}, 1.0f, 100, 45},      // down-right: the side does not matter
        {{-c10, s10, 0}, 2.0f, 100, -10},     // up-left at 10: downwards, full force
        {{c10, s10, 0}, 0.25f, 25, -10},      // up-right at 10
        {{r45, r45, 0}, 0.5f, 50, -20},       // up at 45: the lower limit
        {{1, 0, 0}, 0.5f, 50, 7},             // exactly horizontal keeps the previous angle
        {{0, -1, 0}, 0.5f, 50, 7},            // exactly vertical keeps it too
        {{1, -0.001f, 0}, 0.5f, 50, 0},       // below the rotation resolution reads as 0
        {{NAN, -1, 0}, NAN, 30, 7},           // non-finite input changes nothing
    };
    for (const Case& c : cases) {
        const ForceAndAngle r = DragToForceAndAngle(c.direct, c.length, {30, 7});
        EXPECT_NEAR(r.force, c.force, 1e-3f) << c.direct.x << "," << c.direct.y;
        EXPECT_NEAR(r.angle, c.angle, 1e-3f) << c.direct.x << "," << c.direct.y;
    }
}

TEST(AimLaunch, VectorTurnsTheDirectionAndScalesBySpeed) {
    // Blue: (s cos A, s sin A); red: the direction reversed, so it climbs with a negative angle.
    const float s = 50.0f / 100.0f * 2.6f;
    const Vec3 blue = LaunchVector(30, 50, {1, 0, 0}, 100, 2.6f);
    EXPECT_NEAR(blue.x, s * std::cos(30 * engine::kDeg2Rad), 1e-5f);
    EXPECT_NEAR(blue.y, s * std::sin(30 * engine::kDeg2Rad), 1e-5f);
    EXPECT_EQ(blue.z, 0);
    const Vec3 red = LaunchVector(-40, 50, {-1, 0, 0}, 100, 2.6f);
    EXPECT_LT(red.x, 0);
    EXPECT_GT(red.y, 0);
    EXPECT_EQ(LaunchVector(30, 0, {1, 0, 0}, 100, 2.6f), Vec3{});
    EXPECT_EQ(LaunchVector(30, 50, {1, 0, 0}, 0, 2.6f), Vec3{});  // a zero divisor gives no shot, not infinity
}

TEST(AimDots, PointsLieOnTheArcInThePlaneAndShrink) {
    const Vec3 origin{-18, 6, 4};
    const Vec3 v{1.5f, 2, 0};
    const Vec3 p = ArcPoint(origin, v, kG, 3);
    EXPECT_FLOAT_EQ(p.x, -18 + 4.5f);
    EXPECT_FLOAT_EQ(p.y, 6 + 6 - 0.45f);
    EXPECT_EQ(p.z, 0);  // not the origin's z
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(DotScale(i, 10).x, 1.0f - 0.1f * i, 1e-6f);
        EXPECT_EQ(DotScale(i, 10).z, 1);
    }
}

TEST(AimRange, RangeToTheGroundMatchesTheArcAndNeverIsNaN) {
    struct Case {
        Vec3 v;
        float height;
        float range;
    } cases[] = {
        {{1.8385f, 1.8385f, 0}, 6, 1.8385f * (1.8385f + std::sqrt(1.8385f * 1.8385f + 1.2f)) / kG},
        {{-1.2f, 0.9f, 0}, 6, -1.2f * (0.9f + std::sqrt(0.81f + 1.2f)) / kG},  // red: signed like v.x
        {{2, 0, 0}, 5, 2 * std::sqrt(2 * kG * 5) / kG},                        // level: the closed form
        {{0.000005f, 0.000005f, 0}, 6, 0},                                       // too slow to count
        {{0, 0, 0}, 6, 0},
        {{1, -1, 0}, -50, -10},  // below the ground, falling: the root of a negative counts as 0
    };
    for (const Case& c : cases) {
        const float r = RangeToGround(c.v, kG, c.height);
        EXPECT_TRUE(std::isfinite(r));
        EXPECT_NEAR(r, c.range, std::fabs(c.range) * 1e-4f + 1e-4f) << c.v.x << "," << c.v.y << " h " << c.height;
    }
    EXPECT_EQ(RangeToGround({1, 1, 0}, 0, 6), 0);  // no gravity: no landing point, not infinity
}

TEST(UnitBallistics, VectorKeepsTheElevationAndHitsTheTarget) {
    // Aims above, at and below the horizontal; targets ahead and behind, higher and lower.
    struct Case {
        Vec3 aim, fire, target;
    } cases[] = {
        {{1, 1, 0}, {-18, 7, 0}, {20, 3, 0}},
        {{1, 0.3f, 0}, {-18, 7, 0}, {10, 9, 0}},
        {{-1, 1, 0}, {18, 7, 0}, {-20, 2, 0}},        // red side, aiming left
        {{1, -0.2f, 0}, {-18, 7, 0}, {-5, 1, 0}},     // below the horizontal, target low enough
        {{1, 0, 0}, {-18, 7, 0}, {-8, 1, 0}},         // level aim
        {{1, 1, 0}, {-18, 7, 0}, {-16, 3, 3}},        // target off the plane: turned about up
    };
    for (const Case& c : cases) {
        const AimLine line = UnitAimLine(c.fire, c.target, c.aim, kG);
        const Vec3 v = line.vector;
        ASSERT_TRUE(IsFinite(v));
        const float horizontal = std::sqrt(v.x * v.x + v.z * v.z);
        const Vec3 n = c.aim.Normalized();
        EXPECT_NEAR(std::atan2(v.y, horizontal), std::atan2(n.y, std::fabs(n.x)), 1e-4f);  // same elevation
        // The arc passes through the target: at the parameter where it covers the horizontal
        // distance it stands at the target's height.
        const Vec3 offset = line.targetGround - line.fireGround;
        const float t = offset.Length() / horizontal;
        const Vec3 at = Along(c.fire, v, t);
        EXPECT_NEAR(at.x, c.target.x, 1e-2f);
        EXPECT_NEAR(at.y, c.target.y, 1e-2f);
        EXPECT_NEAR(at.z, c.target.z, 1e-2f);
    }
}

TEST(UnitBallistics, UnreachableStraightAndNonFiniteCases) {
    // A target straight below the fire point: zero vector.
    EXPECT_EQ(UnitAimLine({0, 7, 0}, {0, 2, 0}, {1, 1, 0}, kG).vector, Vec3{});
    // Level or downward aim toward a target above: no arc, straight up.
    EXPECT_EQ(UnitAimLine({-18, 7, 0}, {10, 9, 0}, {1, 0, 0}, kG).vector, Vec3::Up());
    EXPECT_EQ(UnitAimLine({-18, 7, 0}, {10, 9, 0}, {1, -0.3f, 0}, kG).vector, Vec3::Up());
    // No aim at all (force 0): straight up, never NaN.
    EXPECT_EQ(UnitAimLine({-18, 7, 0}, {10, 1, 0}, {0, 0, 0}, kG).vector, Vec3::Up());
    // A target at infinity or NaN is read as the origin.
    const AimLine inf = UnitAimLine({-18, 7, 0}, {INFINITY, 1, 0}, {1, 1, 0}, kG);
    EXPECT_EQ(inf.target, Vec3{});
    EXPECT_TRUE(IsFinite(inf.vector));
    const AimLine nan = UnitAimLine({-18, 7, 0}, {NAN, 1, 0}, {1, 1, 0}, kG);
    EXPECT_EQ(nan.target, Vec3{});
    // An aim so steep that the target lies below but no arc fits overflows to infinity, then up.
    EXPECT_EQ(UnitAimLine({-18, 7, 0}, {20, 3, 0}, {1e-30f, 1, 0}, kG).vector, Vec3::Up());
}
