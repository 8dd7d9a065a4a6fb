// The default content's battle, played in-process: the player starts level 1, waits out the
// red-castle preview, drags back to aim and releases; the blue volley flies and ends, the red
// side answers on its own two seconds into its turn, and the turn comes back to the player,
// twice over. Weapons of both sides fire, and only those of the side whose volley it is.
#include <gtest/gtest.h>

#include <algorithm>

#include "army/units_system.h"
#include "combat/aim_system.h"
#include "combat/weapons_system.h"
#include "core/game_system.h"
#include "engine/app/app.h"
#include "engine/content/content.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine/services/services.h"
#include "game/register_game.h"
#include "levels/levels_system.h"
#include "screens/merge_ui_logic.h"
#include "services/camera_system.h"
#include "support/trace_capture.h"

using namespace game;

namespace {

constexpr double kDt = 1.0 / 60;

class AimCameraBattle : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        std::string why;
        content = engine::Content::Open(KF_CONTENT_DIR, why).release();
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    inline static engine::Content* content = nullptr;

    engine::Services services = engine::Services::InMemory();
    std::unique_ptr<engine::Services::Scope> scope;
    std::unique_ptr<kf_support::TraceCapture> trace;
    engine::World world;
    struct Shot {
        UnitSide side;
        LevelState state;
    };
    std::vector<Shot> shots;

    void SetUp() override {
        ASSERT_TRUE(content) << "cannot open " << KF_CONTENT_DIR;
        scope = std::make_unique<engine::Services::Scope>(services);
        trace = std::make_unique<kf_support::TraceCapture>();
        engine::Random::Seed(3);
        world.Module<engine::PhysicsModule>();
        ASSERT_TRUE(content->LoadScene("Game", world));
        RunUntil([&] { return Level() && Level()->State == LevelState::BlueMerge; }, 5);
        ASSERT_EQ(Level()->State, LevelState::BlueMerge);
        WeaponsSystem::Events().Fire += [this](WeaponObject* w) {
            const UnitObject* owner = w ? w->unitOwner.get() : nullptr;
            shots.push_back({owner ? owner->Side : UnitSide::None, Level()->State});
        };
    }

    LevelObject* Level() { return LevelsSystem::Data().CurrentLevel.get(); }
    template <class Done>
    void RunUntil(Done done, double seconds) {
        const double end = world.time() + seconds;
        while (!done() && world.time() < end) world.Step(kDt);
    }
    LevelState State() { return Level()->State; }

    // The player's slingshot: press in the middle of the screen, pull down and to the left,
    // hold, let go.
    void DragAndRelease() {
        engine::Input& in = world.input();
        const engine::Vec2 centre{540, 1100};
        in.SetPointer(true, centre);
        world.Step(kDt);
        for (int i = 1; i <= 20; ++i) {
            in.MovePointer({centre.x - 12.0f * i, centre.y - 12.0f * i});
            world.Step(kDt);
        }
        in.SetPointer(false, {centre.x - 240, centre.y - 240});
        world.Step(kDt);
    }

    // The level states entered, in order, from the trace.
    std::vector<int> States() const {
        std::vector<int> out;
        for (const auto& l : trace->Of("state")) out.push_back(l["to"].get<int>());
        return out;
    }
};

TEST_F(AimCameraBattle, TheTurnsGoRoundFromThePlayersAimToTheRedAnswerAndBack) {
    trace->lines.clear();
    for (auto* merge : world.FindObjectsOfType<MergeUILogic>()) merge->StartBattle();
    ASSERT_EQ(State(), LevelState::BlueShowRedCastle);
    const double shown = world.time();
    RunUntil([&] { return State() == LevelState::BlueAimReady; }, 10);
    ASSERT_EQ(State(), LevelState::BlueAimReady);
    EXPECT_NEAR(world.time() - shown, 3.0, 3 * kDt);

    for (int turn = 0; turn < 2; ++turn) {
        ASSERT_EQ(State(), LevelState::BlueAimReady) << "turn " << turn;
        DragAndRelease();
        const AimObject* aim = AimSystem::Data().Aim.get();
        ASSERT_TRUE(aim);
        EXPECT_GT(aim->BallisticVectorLast.x, 0) << "the blue shot goes toward the red castle";
        EXPECT_GT(aim->BallisticVectorLast.y, 0) << "pulled down: launched upward";
        RunUntil([&] { return State() == LevelState::BlueAimReady || State() == LevelState::BattleComplete; }, 60);
        if (State() == LevelState::BattleComplete) break;  // a side was wiped out
    }

    std::vector<int> cycle = {11, 20, 21, 22, 23, 24, 30, 31, 32, 33, 34, 20};
    std::vector<int> expected = cycle;
    expected.insert(expected.end(), cycle.begin() + 2, cycle.end());
    std::vector<int> got = States();
    const auto end = std::find(got.begin(), got.end(), 40);
    if (end != got.end()) {
        got.erase(end + 1, got.end());
        expected.resize(got.size() - 1);
        expected.push_back(40);
    }
    EXPECT_EQ(got, expected);

    // Both sides fired, each after its own release: no red shot comes before the first red
    // volley, and the first shots are blue ones in flight of the blue volley.
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots[0].side, UnitSide::Blue);
    const auto firstRed = std::find_if(shots.begin(), shots.end(), [](const Shot& s) { return s.side == UnitSide::Red; });
    ASSERT_NE(firstRed, shots.end()) << "the red side answered";
    EXPECT_GE(static_cast<int>(firstRed->state), static_cast<int>(LevelState::RedFire));
    for (auto it = shots.begin(); it != firstRed; ++it) EXPECT_EQ(it->side, UnitSide::Blue);
    EXPECT_TRUE(trace->Errors().empty()) << trace->Errors()[0];
}

}  // namespace
