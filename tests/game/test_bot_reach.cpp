// Whether a target can be shot past the boxes in the way: the arrow's arc at an elevation comes
// down through the target, and the aim's own arc must be a pull the joystick allows.
#include <gtest/gtest.h>

#include "bots/reach_rules.h"

using namespace game;

namespace {
const AimLaw kLaw{0.1f, 100.0f, 2.6f, 8.0f};

Box2 Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y1}}; }

bool Has(const std::vector<float>& angles, float a) {
    for (float x : angles)
        if (std::fabs(x - a) < 1e-3f) return true;
    return false;
}
}  // namespace

TEST(BotReach, AnArcIsBlockedOnlyByABoxItMeetsBeforeTheTarget) {
    // From (0, 10) to (20, 10) at 45 degrees: the arc tops out at 15 over x = 10.
    const engine::Vec2 fire{0, 10}, target{20, 10};
    struct Row {
        const char* what;
        Box2 box;
        bool blocked;
    };
    const Row rows[] = {
        {"nothing in the way", Box(30, 0, 32, 40), false},
        {"a wall under the arc's top", Box(9, 0, 11, 14.9f), false},
        {"a wall reaching into the arc", Box(9, 0, 11, 15.1f), true},
        {"a block the arc passes over at its side", Box(1, 0, 1.5f, 10.9f), false},
        {"a block the arc rises through", Box(1, 0, 1.5f, 11.2f), true},
        {"a box floating above the arc", Box(8, 15.5f, 12, 20), false},
        {"a box behind the shooter", Box(-5, 0, -1, 30), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(ArcBlocked(fire, target, 45, kLaw.gravity, {r.box}), r.blocked);
    }
    // No arc at that elevation comes down through the target: blocked by definition.
    EXPECT_TRUE(ArcBlocked(fire, {20, 40}, 45, kLaw.gravity, {}));
    EXPECT_TRUE(ArcBlocked(fire, {20, 10}, 90, kLaw.gravity, {}));
}

TEST(BotReach, ATallTowerInFrontLeavesOnlySteepLobsOrNone) {
    const engine::Vec2 aim{-20, 8};
    const std::vector<engine::Vec2> shooters{{-20, 8}, {-23.5f, 5}};
    // A target on a low tower at x = 14, height 5; a tall tower of height 12 just in front.
    const engine::Vec2 low{14, 5};
    const std::vector<float> open = ReachAngles(aim, shooters, low, {}, kLaw);
    ASSERT_FALSE(open.empty());
    EXPECT_TRUE(Has(open, 45));
    EXPECT_TRUE(Has(open, 20));

    const std::vector<Box2> tall{Box(9, 0, 12, 12)};
    const std::vector<float> lobs = ReachAngles(aim, shooters, low, tall, kLaw);
    ASSERT_FALSE(lobs.empty());
    EXPECT_FALSE(Has(lobs, 20));  // flat shots hit the tall tower
    EXPECT_FALSE(Has(lobs, 45));
    for (float a : lobs) EXPECT_GT(a, 60) << a;

    // Taller and right against it: no pull's arrows come down behind it, a dead end.
    const std::vector<Box2> wall{Box(9, 0, 13, 30)};
    EXPECT_TRUE(ReachAngles(aim, shooters, low, wall, kLaw).empty());
    // Too far for any pull the joystick allows, however open.
    EXPECT_TRUE(ReachAngles(aim, shooters, {80, 5}, {}, kLaw).empty());
}
