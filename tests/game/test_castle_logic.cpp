// The battle's bookkeeping: the progress rule, the counts of living units on battle frames only,
// the one end of a battle (result, progress, castle index, state, the save before the result
// event), the bomb carriers put away, and the bomb stock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castle/castle_bonus_logic.h"
#include "castle/castle_logic.h"
#include "castle/castle_logic_rules.h"
#include "core/store_system.h"
#include "engine/core/world.h"
#include "levels/levels_system.h"
#include "support/trace_capture.h"

using namespace game;
using engine::GameObject;

namespace {

struct ProgressCase {
    int left, atStart;
    float progress;
};

TEST(CastleRules, ProgressIsTheWholePercentDestroyed) {
    const ProgressCase cases[] = {
        {0, 5, 100}, {3, 8, 63}, {1, 3, 67}, {2, 3, 34}, {5, 5, 0}, {7, 10, 30}, {1, 100, 99},
        // A size not taken yet (the battle ended on its first frame) or stale: the units left
        // are the size, so nothing divides by 0 and the share never passes 100 %.
        {4, 0, 0}, {6, 4, 0},
        // No red army at all: destroyed.
        {0, 0, 100},
        // Counts below 0 cannot be met; they read as none left.
        {-2, 5, 100}, {0, -3, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " of " + std::to_string(c.atStart));
        const float p = BattleProgress(c.left, c.atStart);
        EXPECT_EQ(p, c.progress);
        EXPECT_GE(p, 0);
        EXPECT_LE(p, 100);
    }
}

TEST(CastleRules, TheBattleEndsWhenASideIsEmptyAndIsWonWhenRedIs) {
    EXPECT_FALSE(BattleIsOver(1, 1));
    EXPECT_TRUE(BattleIsOver(0, 3));
    EXPECT_TRUE(BattleIsOver(2, 0));
    EXPECT_TRUE(BattleIsOver(0, 0));
    EXPECT_TRUE(BattleIsWon(0));  // both sides empty on one frame: won
    EXPECT_FALSE(BattleIsWon(1));
}

class Bookkeeping : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    engine::World world;
    LevelObject* level = nullptr;
    CastleObject* blue = nullptr;
    CastleObject* red = nullptr;
    CastleLogic* logic = nullptr;
    std::vector<std::string> raised;  // StoreDataSave, LevelComplete, LevelFail in order

    Bookkeeping() {
        world.MakeCurrent();
        GameObject* systems = world.CreateObject("Systems");
        systems->AddComponent<LevelsSystem>();
        systems->AddComponent<CastleSystem>();
        systems->AddComponent<UnitsSystem>();
        systems->AddComponent<StoreSystem>();
        level = world.CreateObject("Level")->AddComponent<LevelObject>();
        LevelsSystem::Data().CurrentLevel = level;
        blue = world.CreateObject("BlueCastle")->AddComponent<CastleObject>();
        red = world.CreateObject("RedCastle")->AddComponent<CastleObject>();
        CastleSystem::Data().BlueCastle = blue;
        CastleSystem::Data().RedCastle = red;
        StoreSystem::Events().StoreDataSave += [this] { raised.push_back("save"); };
        LevelsSystem::Events().LevelComplete += [this] { raised.push_back("complete"); };
        LevelsSystem::Events().LevelFail += [this] { raised.push_back("fail"); };
        logic = systems->AddComponent<CastleLogic>();
    }

    UnitObject* Unit(UnitSide side, bool listed = true) {
        auto* u = world.CreateObject(side == UnitSide::Blue ? "Blue" : "Red")->AddComponent<UnitObject>();
        u->Side = side;
        u->IsActive = true;
        if (listed) UnitsSystem::Data().Units.emplace_back(u);
        return u;
    }
    std::vector<UnitObject*> Army(UnitSide side, int n) {
        std::vector<UnitObject*> out;
        for (int i = 0; i < n; ++i) out.push_back(Unit(side));
        return out;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // The battle under way, both sizes taken as the camera does when the red castle is shown.
    void Battle(LevelState s = LevelState::BlueAimReady) {
        level->State = s;
        Frames();
        blue->AmountUnitsMax = blue->AmountUnits;
        red->AmountUnitsMax = red->AmountUnits;
    }
    static void Kill(const std::vector<UnitObject*>& units, size_t n) {
        for (size_t i = 0; i < n; ++i) units[i]->IsActive = false;
    }
};

TEST_F(Bookkeeping, CountsOnlyOnBattleFramesAndOnlyActiveUnits) {
    auto blues = Army(UnitSide::Blue, 3);
    auto reds = Army(UnitSide::Red, 2);
    UnitObject* neutral = Unit(UnitSide::None);  // any side that is not blue counts as red
    blue->AmountUnits = 9;
    red->AmountUnits = 9;
    for (LevelState idle : {LevelState::None, LevelState::BlueMerge}) {
        level->State = idle;
        Frames(2);
        EXPECT_EQ(blue->AmountUnits, 9) << "the counts keep their last values";
        EXPECT_EQ(red->AmountUnits, 9);
    }
    level->State = LevelState::BlueShowRedCastle;
    Frames();
    EXPECT_EQ(blue->AmountUnits, 3);
    EXPECT_EQ(red->AmountUnits, 3);
    Kill(blues, 1);
    neutral->IsActive = false;
    level->State = LevelState::RedArrowsFly;
    Frames();
    EXPECT_EQ(blue->AmountUnits, 2);
    EXPECT_EQ(red->AmountUnits, 2);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(level->State, LevelState::RedArrowsFly);
    (void)reds;
}

TEST_F(Bookkeeping, AWonBattleEndsOnceWithTheSaveBeforeTheResult) {
    Army(UnitSide::Blue, 2);
    auto reds = Army(UnitSide::Red, 5);
    LevelsSystem::Data().BlueCastleIndex = 4;
    Battle(LevelState::BlueArrowsFly);
    Kill(reds, 5);
    kf_support::TraceCapture trace;
    Frames();
    const LevelsData& d = LevelsSystem::Data();
    EXPECT_TRUE(d.IsWin);
    EXPECT_EQ(d.Progress, 100);
    EXPECT_EQ(d.BlueCastleIndex, 5);
    EXPECT_EQ(level->State, LevelState::BattleComplete);
    EXPECT_EQ(raised, (std::vector<std::string>{"save", "complete"}));
    // The state is already BattleComplete when the save and the result go out.
    const auto states = trace.Of("state");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["to"], 40);

    // Later frames: nothing more ends, the counts still follow the living units.
    reds[0]->IsActive = true;
    LevelsSystem::Data().IsWin = true;
    Frames(3);
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_EQ(d.BlueCastleIndex, 5);
    EXPECT_EQ(d.Progress, 100);
    EXPECT_EQ(red->AmountUnits, 1);
}

TEST_F(Bookkeeping, ALostBattleReportsTheShareOfTheRedArmyDestroyed) {
    auto blues = Army(UnitSide::Blue, 2);
    auto reds = Army(UnitSide::Red, 8);
    Battle();
    Kill(reds, 5);
    Frames();
    EXPECT_TRUE(raised.empty());
    Kill(blues, 2);
    Frames();
    EXPECT_FALSE(LevelsSystem::Data().IsWin);
    EXPECT_EQ(LevelsSystem::Data().Progress, 63);  // 3 of 8 left
    EXPECT_EQ(LevelsSystem::Data().BlueCastleIndex, 1);
    EXPECT_EQ(raised, (std::vector<std::string>{"save", "fail"}));
}

TEST_F(Bookkeeping, BothSidesFallingOnOneFrameIsAWin) {
    auto blues = Army(UnitSide::Blue, 1);
    auto reds = Army(UnitSide::Red, 4);
    Battle(LevelState::RedArrowsFly);
    Kill(blues, 1);
    Kill(reds, 4);
    Frames();
    EXPECT_TRUE(LevelsSystem::Data().IsWin);
    EXPECT_EQ(LevelsSystem::Data().Progress, 100);
    EXPECT_EQ(raised, (std::vector<std::string>{"save", "complete"}));
}

// Started with no blue unit: lost at once, before the camera has taken either size (the red
// size still reads 0 from an earlier level, or stale); the progress is that of the units left.
TEST_F(Bookkeeping, ABattleEndingOnItsFirstFrameReadsNoStaleSize) {
    Army(UnitSide::Red, 3);
    red->AmountUnitsMax = 0;
    level->State = LevelState::BlueShowRedCastle;
    Frames();
    EXPECT_EQ(level->State, LevelState::BattleComplete);
    EXPECT_FALSE(LevelsSystem::Data().IsWin);
    EXPECT_EQ(LevelsSystem::Data().Progress, 0);
    EXPECT_EQ(raised, (std::vector<std::string>{"save", "fail"}));
}

TEST_F(Bookkeeping, BombCarriersArePutAwayAndNotCountedWhileOutOfTheRegistry) {
    Army(UnitSide::Blue, 1);
    Army(UnitSide::Red, 1);
    UnitObject* listed = Unit(UnitSide::Blue);
    UnitObject* unlisted = Unit(UnitSide::Blue, false);
    blue->UnitsWithBomb = {listed, unlisted};
    blue->UnitsWithBomb.emplace_back();  // an empty reference is passed over
    Frames();  // Start
    EXPECT_EQ(UnitsSystem::Data().Units.size(), 2u);
    for (UnitObject* c : {listed, unlisted}) {
        EXPECT_FALSE(c->IsActive);
        EXPECT_FALSE(c->gameObject().activeSelf());
    }
    // Shown for a volley, they are still not counted: they are not in the registry.
    for (UnitObject* c : {listed, unlisted}) {
        c->gameObject().SetActive(true);
        c->IsActive = true;
    }
    level->State = LevelState::BlueArrowsFly;
    Frames();
    EXPECT_EQ(blue->AmountUnits, 1);
}

class BombStock : public ::testing::Test {
protected:
    engine::World world;
    BonusRef* bomb = nullptr;
    BonusRef* other = nullptr;

    BombStock() {
        world.MakeCurrent();
        GameObject* systems = world.CreateObject("Systems");
        systems->AddComponent<CastleSystem>();
        systems->AddComponent<CastleBonusLogic>();
        bomb = world.CreateObject("BonusBomb")->AddComponent<BonusRef>();
        bomb->ID = 1;
        other = world.CreateObject("BonusOther")->AddComponent<BonusRef>();
        other->ID = 2;
        CastleSystem::Data().AmountBombs = 2;
        blue = world.CreateObject("BlueCastle")->AddComponent<CastleObject>();
        blue->UnitsWithBomb.emplace_back(world.CreateObject("Bomber")->AddComponent<UnitObject>());
        CastleSystem::Data().BlueCastle = blue;
    }
    CastleObject* blue = nullptr;
    static int Bombs() { return CastleSystem::Data().AmountBombs; }
};

TEST_F(BombStock, TakenBombBonusesAddAndUsedBombsTakeAway) {
    auto& ev = CastleSystem::Events();
    ev.TakeBonus.Raise(bomb);
    EXPECT_EQ(Bombs(), 3);
    ev.TakeBonus.Raise(other);
    ev.TakeBonus.Raise(nullptr);
    EXPECT_EQ(Bombs(), 3) << "other kinds change nothing";
    ev.ReleaseBonus.Raise(1);
    EXPECT_EQ(Bombs(), 2);
    ev.ReleaseBonus.Raise(2);
    EXPECT_EQ(Bombs(), 2);
}

TEST_F(BombStock, AReleaseWithNoneLeftIsLoggedAndLeavesTheStock) {
    CastleSystem::Data().AmountBombs = 0;
    kf_support::TraceCapture trace;
    CastleSystem::Events().ReleaseBonus.Raise(1);
    EXPECT_EQ(Bombs(), 0);
    ASSERT_EQ(trace.Of("log").size(), 1u);
    EXPECT_NE(trace.Of("log")[0]["msg"].get<std::string>().find("none in stock"), std::string::npos);
}

// No bomb units, no bomb: a release (from any screen) leaves the stock untouched.
TEST_F(BombStock, WithoutBombUnitsNoBombIsTakenFromTheStock) {
    for (auto units : {std::vector<engine::Ref<UnitObject>>{}, std::vector<engine::Ref<UnitObject>>(2)}) {
        blue->UnitsWithBomb = units;
        kf_support::TraceCapture trace;
        CastleSystem::Events().ReleaseBonus.Raise(1);
        EXPECT_EQ(Bombs(), 2);
        ASSERT_EQ(trace.Of("log").size(), 1u);
        EXPECT_NE(trace.Of("log")[0]["msg"].get<std::string>().find("no bomb units"), std::string::npos);
    }
    CastleSystem::Data().BlueCastle.Reset();
    CastleSystem::Events().ReleaseBonus.Raise(1);
    EXPECT_EQ(Bombs(), 2);
    CastleSystem::Events().TakeBonus.Raise(bomb);
    EXPECT_EQ(Bombs(), 3) << "a taken bonus still counts: the stock outlives this castle";
}

TEST_F(BombStock, TheStockListensOnlyWhileTheLogicLives) {
    CastleBonusLogic* logic = world.FindObjectOfType<CastleBonusLogic>();
    world.Destroy(logic);
    world.Step(1.0 / 60);
    CastleSystem::Events().TakeBonus.Raise(bomb);
    EXPECT_EQ(Bombs(), 2);
}

}  // namespace
