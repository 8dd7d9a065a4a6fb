// The battle HUD in the default content's game scene: the screens are wired, the battle screen
// counts the real armies, the readout follows the real aim, and the bomb button sends the
// scene's bomb carriers and spends a bomb through the castle's bookkeeping.
#include <gtest/gtest.h>

#include "castle/castle_system.h"
#include "combat/aim_system.h"
#include "engine/app/app.h"
#include "engine/content/content.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine/services/services.h"
#include "game/register_game.h"
#include "levels/levels_system.h"
#include "screens/aim_ui_system.h"
#include "screens/battle_ui_logic.h"
#include "screens/merge_ui_logic.h"

using namespace game;

namespace {

LevelState State() {
    LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    return level ? level->State.get() : LevelState::None;
}

}  // namespace

TEST(BattleHudContent, TheGameSceneShowsTheBattleScreenTheReadoutAndSendsTheBombCarriers) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    std::string why;
    std::unique_ptr<engine::Content> content = engine::Content::Open(KF_CONTENT_DIR, why);
    ASSERT_TRUE(content) << why;
    engine::Services services = engine::Services::InMemory();
    engine::Services::Scope scope(services);
    engine::Random::Seed(1);
    engine::World world;
    world.Module<engine::PhysicsModule>();
    ASSERT_TRUE(content->LoadScene("Game", world));
    const auto run = [&](double seconds, LevelState until) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && State() != until; ++i) world.Step(1.0 / 60);
    };
    run(2, LevelState::BlueMerge);
    ASSERT_EQ(State(), LevelState::BlueMerge);
    EXPECT_EQ(world.FindObjectOfType<BattleView>(), nullptr);
    // The readout exists from the start, hidden outside the blue aiming states.
    AimView* readout = world.FindObjectOfType<AimView>();
    ASSERT_NE(readout, nullptr);
    EXPECT_FALSE(readout->PanelInfo->activeSelf());

    LevelsSystem::Data().LevelNumber = 2;  // the bomb controls show from level 2 on
    CastleSystem::Data().AmountBombs = 2;
    world.FindObjectOfType<MergeUILogic>()->StartBattle();
    run(6, LevelState::BlueAimReady);
    ASSERT_EQ(State(), LevelState::BlueAimReady);
    world.Step(1.0 / 60);

    BattleView* view = world.FindObjectOfType<BattleView>();
    ASSERT_NE(view, nullptr);
    const CastleData& castles = CastleSystem::Data();
    EXPECT_EQ(view->TextArmyBlue->text, std::to_string(castles.BlueCastle->AmountUnits));
    EXPECT_EQ(view->TextArmyRed->text, std::to_string(castles.RedCastle->AmountUnits));
    EXPECT_GT(castles.RedCastle->AmountUnits, 0);
    EXPECT_FLOAT_EQ(view->ArmyProgressRed->value(), 1);
    EXPECT_EQ(view->TextBomb->text, "2");
    EXPECT_TRUE(view->BombButtons->activeInHierarchy());
    EXPECT_TRUE(readout->PanelInfo->activeInHierarchy());

    const auto& carriers = castles.BlueCastle->UnitsWithBomb;
    ASSERT_FALSE(carriers.empty());
    EXPECT_FALSE(carriers[0]->IsActive);  // put away when the level was ready
    world.FindObjectOfType<BattleUILogic>()->ActivateUnitBomb();
    for (const auto& u : carriers) {
        EXPECT_TRUE(u->IsActive);
        EXPECT_TRUE(u->gameObject().activeInHierarchy());
    }
    EXPECT_EQ(castles.AmountBombs, 1);
    world.Step(1.0 / 60);
    EXPECT_FALSE(view->BombButtons->activeSelf());
    EXPECT_EQ(view->TextBomb->text, "1");
}
