// The projectile rules on plain values: the damage grades, the arc, the sweep length and what
// one hit does.
#include <gtest/gtest.h>

#include "combat/bullets_rules.h"

using namespace game;

TEST(BulletsRules, DamageGradesSplitAtFourHundred) {
    EXPECT_EQ(GradeOf(20), BulletGrade::Arrow);
    EXPECT_EQ(GradeOf(399.99f), BulletGrade::Arrow);
    EXPECT_EQ(GradeOf(400), BulletGrade::Neither);
    EXPECT_EQ(GradeOf(400.01f), BulletGrade::Bomb);
}

// Gravity bends only y, while x and z grow linearly with p. With gravity 10 the height is 2 + 10p
// - 5p², so p = 1 gives 7 and p = 2 gives 2, the starting height again. The launch vector has a z
// of -1 to show that sideways drift is carried along: z goes from 3 to 1 over the same span.
TEST(BulletsRules, FlightPointFollowsTheArcAndKeepsDepth) {
    const engine::Vec3 s{1, 2, 3};
    const engine::Vec3 v{10, 10, -1};
    for (float p : {0.0f, 0.5f, 1.0f, 2.0f}) {
        const engine::Vec3 at = FlightPoint(s, v, 10, p);
        EXPECT_FLOAT_EQ(at.x, 1 + 10 * p);
        EXPECT_FLOAT_EQ(at.y, 2 + 10 * p - 5 * p * p);
        EXPECT_FLOAT_EQ(at.z, 3 - p);
    }
}

// A step of 0.4 sweeps 0.8. Zero and negative steps both fall back to the fixed length, so a
// projectile that has not moved can still meet what it overlaps.
TEST(BulletsRules, SweepIsTwiceTheLastStepOrAFixedLengthAtRest) {
    EXPECT_FLOAT_EQ(SweepLength(0.4f), 0.8f);
    EXPECT_FLOAT_EQ(SweepLength(0), kRestingSweep);
    EXPECT_FLOAT_EQ(SweepLength(-1), kRestingSweep);
}

TEST(BulletsRules, OneHitDecidesByWhatItMeets) {
    constexpr UnitSide B = UnitSide::Blue, R = UnitSide::Red;
    struct Case {
        const char* what;
        HitFacts facts;
        // Checked apart from the action because the two can combine: a live enemy brick that is
        // also a bonus is knocked loose while the action is Bonus, not Stop.
        bool knock;
        HitAction action;
    };
    // Facts left out of a row take the defaults of HitFacts, so a row names only what matters to
    // it. Rows with two targets fix the precedence: a unit that is also a brick counts as a unit
    // and the brick stays put. A damage of 500 alone does not blow up a red room; without
    // carriesBomb the shot just stops there.
    const Case cases[] = {
        {"arrow through an active red room", {.damage = 20, .side = B, .room = true, .roomSide = R}, false,
         HitAction::Ignore},
        {"bomb into a red room", {.damage = 500, .side = B, .carriesBomb = true, .room = true, .roomSide = R}, false,
         HitAction::Room},
        {"bomb into a blue room", {.damage = 500, .side = R, .carriesBomb = true, .room = true, .roomSide = B}, false,
         HitAction::Ignore},
        {"bomb-grade arrow at a red room stops", {.damage = 500, .side = B, .room = true, .roomSide = R}, false,
         HitAction::Stop},
        {"exactly 400 at a red room", {.damage = 400, .side = B, .carriesBomb = true, .room = true, .roomSide = R},
         false, HitAction::Ignore},
        {"arrow into an enemy", {.damage = 20, .side = B, .unit = true, .unitSide = R}, false, HitAction::Unit},
        {"arrow past a friend", {.damage = 20, .side = B, .unit = true, .unitSide = B}, false, HitAction::Ignore},
        {"bomb past a unit", {.damage = 500, .side = B, .unit = true, .unitSide = R}, false, HitAction::Ignore},
        {"exactly 400 past a unit", {.damage = 400, .side = B, .unit = true, .unitSide = R}, false,
         HitAction::Ignore},
        {"unit before brick", {.damage = 20, .side = B, .unit = true, .unitSide = R, .brick = true, .brickSide = R},
         false, HitAction::Unit},
        {"arrow knocks an enemy brick and stops", {.damage = 20, .side = B, .brick = true, .brickSide = R}, true,
         HitAction::Stop},
        {"exactly 400 knocks a brick", {.damage = 400, .side = R, .brick = true, .brickSide = B}, true,
         HitAction::Stop},
        {"arrow through a dead brick", {.damage = 20, .side = B, .brick = true, .brickDead = true, .brickSide = R},
         false, HitAction::Ignore},
        {"arrow past its own brick", {.damage = 20, .side = B, .brick = true, .brickSide = B}, false,
         HitAction::Ignore},
        {"bomb past a brick", {.damage = 500, .side = B, .brick = true, .brickSide = R}, false, HitAction::Ignore},
        {"knocked brick under a bonus", {.damage = 20, .side = B, .brick = true, .brickSide = R, .bonus = true}, true,
         HitAction::Bonus},
        {"blue arrow pops a balloon", {.damage = 20, .side = B, .balloon = true}, false, HitAction::Balloon},
        {"a popped balloon lets arrows through", {.damage = 20, .side = B, .balloon = true, .balloonPopped = true},
         false, HitAction::Ignore},
        {"red arrow through a balloon", {.damage = 20, .side = R, .balloon = true}, false, HitAction::Ignore},
        {"bomb past a balloon", {.damage = 500, .side = B, .balloon = true}, false, HitAction::Ignore},
        {"exactly 400 past a balloon", {.damage = 400, .side = B, .balloon = true}, false, HitAction::Ignore},
        {"blue arrow takes a bonus", {.damage = 20, .side = B, .bonus = true}, false, HitAction::Bonus},
        {"blue bomb takes a bonus", {.damage = 500, .side = B, .bonus = true}, false, HitAction::Bonus},
        {"red arrow through a bonus", {.damage = 20, .side = R, .bonus = true}, false, HitAction::Ignore},
        {"arrow into scenery", {.damage = 20, .side = B}, false, HitAction::Stop},
        {"bomb into the ground", {.damage = 500, .side = B}, false, HitAction::Stop},
    };
    // The checks are non-fatal, so one failing row does not hide the later ones, and its text
    // tells which row failed.
    for (const Case& c : cases) {
        const HitDecision d = DecideHit(c.facts);
        EXPECT_EQ(d.knockBrick, c.knock) << c.what;
        EXPECT_EQ(d.action, c.action) << c.what;
    }
}
