// The expert's volley: the pull whose arc passes near the most units its arrows can reach,
// skipping volleys that did no harm.
#include <gtest/gtest.h>

#include "bots/volley_rules.h"

using namespace game;

namespace {
const AimLaw kLaw{0.1f, 100.0f, 2.6f, 8.0f};

VolleyView Field(std::vector<VolleyTarget> targets) {
    VolleyView v;
    v.aimStart = {-20, 8};
    v.law = kLaw;
    v.radius = 2.5f;
    v.startTime = 1.5f;
    v.shooters = {{-20, 8}};
    v.targets = std::move(targets);
    return v;
}
}  // namespace

TEST(BotVolley, TheArcsDistanceIsZeroThroughItsTargetAndGrowsAwayFromIt) {
    const engine::Vec2 start{-20, 8}, target{20, 6};
    const auto force = ForceToHit(start, target, 45, kLaw);
    ASSERT_TRUE(force);
    const Pull p{45, *force};
    EXPECT_LT(AimArcDistance(start, p, kLaw, 1.5f, 2.5f, target), 0.7f);  // within a check step
    EXPECT_GT(AimArcDistance(start, p, kLaw, 1.5f, 2.5f, {20, 16}), 5.0f);
    EXPECT_GT(AimArcDistance(start, p, kLaw, 1.5f, 2.5f, {40, 6}), 5.0f);
}

TEST(BotVolley, ThePullPassesNearTheMostReachableUnitsAndSkipsMisses) {
    struct Row {
        const char* what;
        std::vector<VolleyTarget> targets;
        int reached;
    };
    const std::vector<Box2> none;
    // A tall wall in front of the far pair: arrows reach them only as steep lobs.
    const std::vector<Box2> wall{{{13, 0}, {15, 10}}};
    const Row rows[] = {
        {"one unit", {{{20, 6}, none}}, 1},
        {"two side by side: one arc for both", {{{20, 6}, none}, {{21.5f, 6}, none}}, 2},
        {"two far apart: one at a time", {{{5, 6}, none}, {{30, 3}, none}}, 1},
        {"a pair behind a wall: the lob that clears it", {{{19, 5}, wall}, {{20, 5}, wall}}, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const auto v = BestVolley(Field(r.targets), {});
        ASSERT_TRUE(v);
        EXPECT_EQ(v->reached, r.reached);
        const VolleyTarget& t = r.targets[static_cast<size_t>(v->target)];
        for (const Box2& b : t.obstacles) EXPECT_FALSE(ArcBlocked({-20, 8}, t.point, v->pull.angle, kLaw.gravity, {b}));
    }

    // A volley that did no harm is not given again; with every one of them missed there is none.
    const VolleyView one = Field({{{20, 6}, none}});
    const auto first = BestVolley(one, {});
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->pull.angle, 45, kVolleyAngleStep / 2 + 1e-3f);  // the tie goes nearest 45 degrees
    const auto second = BestVolley(one, {{{20, 6}, first->pull.angle}});
    ASSERT_TRUE(second);
    EXPECT_GE(std::fabs(second->pull.angle - first->pull.angle), 3.0f);

    // Nothing reachable: no volley.
    const std::vector<Box2> sealed{{{13, 0}, {19, 60}}};
    EXPECT_FALSE(BestVolley(Field({{{20, 6}, sealed}}), {}));
}
