// Target search on plain numbers: the check points of an arc, each point's closest approach
// (identical to comparing every check point), the marked count and the dealing of targets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/target_search.h"
#include "engine/core/random.h"

using engine::Vec2;
using engine::Vec3;
using namespace game;

namespace {
constexpr float kG = 0.1f;

// The reference: every check point in turn, as the search is defined.
float BruteForce(const CheckPoints& arc, Vec2 p, float radius) {
    float best = radius;
    for (const Vec2& c : arc.points) {
        const float d = (c - p).Length();
        if (d < radius && d < best) best = d;
    }
    return best;
}
}  // namespace

TEST(TargetSearchArc, SamplesInQuarterRadiusStepsUntilBelowBothCastles) {
    CheckPoints arc;
    const Vec3 start{-18, 6, 0}, v{1.3f, 1.3f, 0};
    SampleArc(start, v, kG, 1.5f, 0.625f, 6, 6, arc);
    ASSERT_GT(arc.points.size(), 2u);
    EXPECT_LT(arc.points.size(), size_t(kMaxCheckPoints));
    EXPECT_FLOAT_EQ(arc.points[0].x, -18 + 1.5f * 1.3f);
    EXPECT_FLOAT_EQ(arc.points[1].x, -18 + 2.125f * 1.3f);
    // The last point is the first more than 7 below both reference points.
    EXPECT_LT(arc.points.back().y, 6 - 7);
    EXPECT_GE(arc.points[arc.points.size() - 2].y, 6 - 7);
    // A flat shot into the sky (no gravity to bring it down) stops at the cap.
    SampleArc(start, {1, 1, 0}, 0, 1.5f, 0.625f, 6, 6, arc);
    EXPECT_EQ(arc.points.size(), size_t(kMaxCheckPoints));
    // Check points lie in the plane: a start off it samples the same x-y points.
    CheckPoints off;
    SampleArc({-18, 6, 9}, {1, 1, 0}, 0, 1.5f, 0.625f, 6, 6, off);
    EXPECT_EQ(off.points.size(), arc.points.size());
}

TEST(TargetSearchArc, ClosestApproachIsIdenticalToComparingEveryCheckPoint) {
    engine::RandomStream random(11);
    CheckPoints arc;
    int near = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const float side = trial % 2 ? 1.0f : -1.0f;
        // Every elevation from steeply down to straight up (v.x = 0 included), any force.
        const float angle = trial % 50 == 0 ? 90.0f : random.Range(-20.0f, 89.9f);
        const float speed = random.Range(0.0f, 2.6f);
        const Vec3 v{side * speed * std::cos(angle * engine::kDeg2Rad), speed * std::sin(angle * engine::kDeg2Rad), 0};
        const float radius = random.Range(0.5f, 4.0f);
        SampleArc({-side * 18, 6, 0}, v, kG, 1.5f, radius * 0.25f, 6, 6, arc);
        for (int u = 0; u < 60; ++u) {
            const Vec2 p{random.Range(-40.0f, 40.0f), random.Range(-2.0f, 20.0f)};
            const float expect = BruteForce(arc, p, radius);
            EXPECT_EQ(FireLineDistance(arc, p, radius), expect);
            near += expect < radius;
        }
        // Points exactly on a check point, and exactly a radius away along x.
        const Vec2 c = arc.points[arc.points.size() / 2];
        EXPECT_EQ(FireLineDistance(arc, c, radius), BruteForce(arc, c, radius));
        EXPECT_EQ(FireLineDistance(arc, {c.x + radius, c.y}, radius), BruteForce(arc, {c.x + radius, c.y}, radius));
    }
    EXPECT_GT(near, 100);  // the table exercises real captures, not only misses
}

TEST(TargetSearchArc, ExactlyOneRadiusAwayIsNoCandidate) {
    CheckPoints arc;
    arc.points = {{0, 0}};
    EXPECT_EQ(FireLineDistance(arc, {2.5f, 0}, 2.5f), 2.5f);
    EXPECT_EQ(FireLineDistance(arc, {2.4f, 0}, 2.5f), 2.4f);
}

TEST(TargetMarker, MarkedCountTable) {
    struct Case {
        int n;
        UnitSide target;
        float r1, r2;
        int k;
    } cases[] = {
        {10, UnitSide::Red, 0, 0, 10},     // the player's volley with RandomMiss 0 marks all
        {10, UnitSide::Blue, 0, 0, 8},     // the red volley misses a fixed 20 percent
        {10, UnitSide::Red, 20, 20, 7},    // 10 - 2 = 8, then 8 - trunc(1.6) = 7
        {10, UnitSide::Blue, 35, 0, 6},    // 10 - 3 = 7, then 7 - trunc(1.4) = 6
        {1, UnitSide::Red, 100, 100, 1},   // a single candidate is always marked
        {1, UnitSide::Blue, 100, 0, 1},
        {0, UnitSide::Red, 50, 50, 0},     // none to mark
        {4, UnitSide::Red, 150, 0, 1},     // a miss share above 100: still at least one
        {4, UnitSide::Red, -50, -50, 4},   // below 0: never more than there are
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkedCount(c.n, c.target, c.r1, c.r2), c.k) << c.n << " " << c.r1 << " " << c.r2;
}

TEST(TargetDealing, EachTargetGetsOneAttackerAndSurplusDoublesUpOrMisses) {
    // Three attackers and three targets: one each, the booking replacing the search's zero.
    {
        engine::RandomStream random(3);
        std::vector<float> dmg{10, 20, 30}, health{100, 100, 100}, booked{5, 5, 5};
        std::vector<int> of(3);
        AssignTargets(dmg, health, booked, of, random);
        EXPECT_EQ(of, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(booked, (std::vector<float>{10, 20, 30}));
    }
    // Five attackers, two targets: the surplus joins target 0 only (the last is never picked)
    // while its booked damage stays below its health.
    bool joined = false, missed = false;
    for (uint64_t seed = 1; seed < 40; ++seed) {
        engine::RandomStream random(seed);
        std::vector<float> dmg{10, 10, 10, 10, 10}, health{25, 100}, booked{0, 0};
        std::vector<int> of(5);
        AssignTargets(dmg, health, booked, of, random);
        EXPECT_EQ(of[0], 0);
        EXPECT_EQ(of[1], 1);
        int onFirst = 1;
        for (int a = 2; a < 5; ++a) {
            EXPECT_NE(of[a], 1);
            onFirst += of[a] == 0;
            joined |= of[a] == 0;
            missed |= of[a] == -1;
        }
        EXPECT_LE(onFirst, 3);  // booked 10, 20: a third joins only while 20 < 25, then 30 stops it
        EXPECT_EQ(booked[0], 10.0f * onFirst);
        EXPECT_EQ(booked[1], 10);
    }
    EXPECT_TRUE(joined);
    EXPECT_TRUE(missed);
    // No target: nobody gets one.
    engine::RandomStream random(5);
    std::vector<float> dmg{10, 10}, none;
    std::vector<int> of(2);
    AssignTargets(dmg, none, none, of, random);
    EXPECT_EQ(of, (std::vector<int>{-1, -1}));
}
