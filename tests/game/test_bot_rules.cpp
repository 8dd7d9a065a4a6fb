// The player bots' decisions: the pull whose arc reaches a target (checked against the arc the
// aim's dots follow), the drag that gives a pull, the seeded aim error per skill, the merge
// phase's step per skill, and the stalemate count.
#include <gtest/gtest.h>

#include <cmath>

#include "bots/bot_rules.h"

using namespace game;

namespace {
// The default pack's aim (presets/aim): g 0.1, speed = force / 100 x 2.6, dead zone 8 %.
const AimLaw kLaw{0.1f, 100.0f, 2.6f, 8.0f};

// Height of the arc of `p` from `start` where it passes x.
float ArcHeightAt(engine::Vec2 start, Pull p, float x) {
    const float v = p.force / kLaw.coeffDistance * kLaw.maxDistance;
    const float a = p.angle * engine::kDeg2Rad;
    const float t = (x - start.x) / (v * std::cos(a));
    return start.y + v * std::sin(a) * t - 0.5f * kLaw.gravity * t * t;
}
}  // namespace

TEST(BotRules, ThePullForATargetPutsItsArcThroughTheTarget) {
    struct Row {
        const char* what;
        engine::Vec2 target;
        float angle;
        bool reachable;
        float angleGiven;  // the elevation the pull ends up at
    };
    const engine::Vec2 start{0, 10};
    const Row rows[] = {
        {"level, near", {20, 10}, 45, true, 45},
        {"a low room far away", {50, 2}, 45, true, 45},
        {"a steep lob over a tall tower", {40, 12}, 70, true, 70},
        {"a flat shot", {30, 8}, 30, true, 30},
        // Past the reach of a full pull at 70 degrees: brought down toward 45 until it reaches.
        {"too far for the steep lob", {60, 10}, 70, true, 0},
        {"beyond every pull", {200, 10}, 45, false, 0},
        {"behind the castle", {-10, 10}, 45, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const auto pull = PullToHit(start, r.target, r.angle, kLaw);
        ASSERT_EQ(pull.has_value(), r.reachable);
        if (!pull) continue;
        if (r.angleGiven > 0) EXPECT_FLOAT_EQ(pull->angle, r.angleGiven);
        EXPECT_LT(pull->angle, r.angle + 0.01f);
        EXPECT_GE(pull->force, kLaw.deadZone);
        EXPECT_LE(pull->force, 100.0f);
        EXPECT_NEAR(ArcHeightAt(start, *pull, r.target.x), r.target.y, 0.02f);
    }
    // Too close for any pull above the dead zone to land short enough.
    EXPECT_FALSE(ForceToHit(start, {0.3f, 10}, 45, kLaw));
}

TEST(BotRules, TheDragEndGivesThePullTheJoystickReads) {
    // The joystick: force = 100 x length / sensitivity, elevation = atan(|dy| / |dx|) for a drag
    // down (the drag's left or right side does not matter).
    const float sensitivity = 486;  // 0.9 x 1080 x 0.5
    for (Pull p : {Pull{45, 50}, Pull{70, 100}, Pull{12.5f, 20}}) {
        const engine::Vec2 press{600, 900};
        const engine::Vec2 end = DragEnd(press, p, sensitivity);
        const float dx = end.x - press.x, dy = end.y - press.y;
        EXPECT_LT(dy, 0);
        EXPECT_NEAR(100 * std::sqrt(dx * dx + dy * dy) / sensitivity, p.force, 1e-3f);
        EXPECT_NEAR(std::atan(std::fabs(dy) / std::fabs(dx)) * engine::kRad2Deg, p.angle, 1e-3f);
    }
}

TEST(BotRules, TheAimErrsBySkillFromItsOwnSeededStream) {
    const Pull chosen{45, 60};
    float widest[3] = {};
    for (BotSkill s : {BotSkill::Novice, BotSkill::Casual, BotSkill::Expert}) {
        const float spread = TraitsOf(s).aimSpread;
        engine::RandomStream a(7), b(7);
        for (int i = 0; i < 500; ++i) {
            const Pull p = ErredPull(chosen, spread, kLaw, a);
            const Pull q = ErredPull(chosen, spread, kLaw, b);
            ASSERT_EQ(p.angle, q.angle);  // the same seed draws the same error
            ASSERT_EQ(p.force, q.force);
            EXPECT_LE(std::fabs(p.angle / chosen.angle - 1), spread + 1e-6f);
            EXPECT_LE(std::fabs(p.force / chosen.force - 1), spread + 1e-6f);
            widest[static_cast<int>(s)] = std::max(widest[static_cast<int>(s)], std::fabs(p.force / chosen.force - 1));
        }
    }
    // Novice errs most, expert least; each uses most of its spread.
    EXPECT_GT(widest[0], widest[1]);
    EXPECT_GT(widest[1], widest[2]);
    EXPECT_GT(widest[2], 0.9f * TraitsOf(BotSkill::Expert).aimSpread);
    // The force stays a pull that fires and no more than full.
    engine::RandomStream r(3);
    for (int i = 0; i < 200; ++i) {
        EXPECT_GE(ErredPull({45, 8.2f}, 0.1f, kLaw, r).force, kLaw.deadZone);
        EXPECT_LE(ErredPull({45, 99.5f}, 0.1f, kLaw, r).force, 100.0f);
    }
}

TEST(BotRules, TheMergePhaseStepFollowsTheSkill) {
    using K = MergeStep::Kind;
    const BotOffer archer{1, 28, true}, ballista{41, 20, true};
    const BotOffer archerOff{1, 28, false}, ballistaOff{41, 20, false};
    const BotOffer archerNoRoom{1, 28, false, true};  // money enough, every room taken
    const std::vector<BotGroup> pair{{0, 1, 2}, {2, 1, 2}};
    const std::vector<BotGroup> loneArcher{{0, 1, 2}};
    const std::vector<BotGroup> topPair{{0, 8, 0}, {1, 8, 0}};  // the top of a chain merges no further
    struct Row {
        const char* what;
        BotSkill skill;
        std::vector<BotGroup> groups;
        std::vector<BotOffer> offers;
        float draw;
        K want;
        int from, to, offer;
    };
    const Row rows[] = {
        {"novice buys the cheapest first", BotSkill::Novice, pair, {archer, ballista}, 0.0f, K::Buy, -1, -1, 1},
        {"novice merges now and then", BotSkill::Novice, pair, {archerOff, ballistaOff}, 0.1f, K::Merge, 2, 0, -1},
        {"novice mostly does not", BotSkill::Novice, pair, {archerOff, ballistaOff}, 0.5f, K::Start, -1, -1, -1},
        {"novice with coins and no room mostly merges", BotSkill::Novice, pair, {archerNoRoom, ballistaOff}, 0.5f, K::Merge, 2, 0, -1},
        {"but not always", BotSkill::Novice, pair, {archerNoRoom, ballistaOff}, 0.9f, K::Start, -1, -1, -1},
        {"casual merges first", BotSkill::Casual, pair, {archer, ballista}, 0.99f, K::Merge, 2, 0, -1},
        {"casual then buys the cheapest", BotSkill::Casual, loneArcher, {archer, ballista}, 0.0f, K::Buy, -1, -1, 1},
        {"the top of a chain is not merged", BotSkill::Casual, topPair, {archerOff, ballistaOff}, 0.0f, K::Start, -1, -1, -1},
        {"expert buys the pair of a lone group", BotSkill::Expert, loneArcher, {archer, ballista}, 0.0f, K::Buy, -1, -1, 0},
        {"expert takes the cheapest without one", BotSkill::Expert, {}, {archer, ballista}, 0.0f, K::Buy, -1, -1, 1},
        {"expert merges before buying", BotSkill::Expert, pair, {archer, ballista}, 0.0f, K::Merge, 2, 0, -1},
        {"nothing to do: start", BotSkill::Expert, loneArcher, {archerOff, ballistaOff}, 0.0f, K::Start, -1, -1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const MergeStep s = ChooseMergeStep(r.skill, r.groups, r.offers, r.draw);
        EXPECT_EQ(s.kind, r.want);
        EXPECT_EQ(s.from, r.from);
        EXPECT_EQ(s.to, r.to);
        EXPECT_EQ(s.offer, r.offer);
    }
}

TEST(BotRules, TwentyQuietTurnsOrSixtyTurnsAreAStalemate) {
    StalemateWatch quiet;
    EXPECT_FALSE(quiet.TurnBegins(100, 100));  // the first turn: nothing to compare with
    for (int i = 1; i < StalemateWatch::kQuietTurns; ++i) EXPECT_FALSE(quiet.TurnBegins(100, 100)) << i;
    EXPECT_TRUE(quiet.TurnBegins(100, 100));

    // A wound on either side starts the count again.
    StalemateWatch wounded;
    wounded.TurnBegins(100, 100);
    for (int i = 0; i < 15; ++i) wounded.TurnBegins(100, 100);
    EXPECT_FALSE(wounded.TurnBegins(100, 90));
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(wounded.TurnBegins(100, 90));
    EXPECT_FALSE(wounded.TurnBegins(95, 90));
    EXPECT_EQ(wounded.quietTurns, 0);

    StalemateWatch slow;
    float red = 1000;
    for (int i = 1; i <= StalemateWatch::kMaxTurns; ++i) EXPECT_FALSE(slow.TurnBegins(100, red -= 1)) << i;
    EXPECT_TRUE(slow.TurnBegins(100, red -= 1));
}
