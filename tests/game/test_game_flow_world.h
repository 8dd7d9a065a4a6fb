// A tiny game world for the start-up, store, level and wallet tests: the feature singletons,
// the level object with its content node, the logic under test, an in-memory preference store
// and a trace capture. The castle construction is stood in for by a LevelInit subscriber that
// moves the state as the real one does (None, then BlueMerge).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "army/units_system.h"
#include "castle/castle_reload_logic.h"
#include "castle/castle_system.h"
#include "core/game_logic.h"
#include "core/game_system.h"
#include "core/store_logic.h"
#include "core/store_system.h"
#include "economy/wallet_logic.h"
#include "economy/wallet_save_load_logic.h"
#include "economy/wallet_system.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "levels/level_clear_logic.h"
#include "levels/level_loading_logic.h"
#include "levels/level_save_load_logic.h"
#include "levels/levels_system.h"
#include "screens/tutor_ui_system.h"
#include "screens/wallet_ui_system.h"
#include "support/trace_capture.h"

namespace kf_test {

// Collects the trace lines of a test, and reads the game flow's lines.
struct TraceCapture : kf_support::TraceCapture {
    // The frame of the first log line equal to msg (-1 when none).
    int64_t FrameOf(const std::string& msg) const {
        for (const auto& l : lines)
            if (l["kind"] == "log" && l["msg"] == msg) return l["frame"].get<int64_t>();
        return -1;
    }
    // The `prefs` writes of key, in order.
    std::vector<std::string> Writes(const std::string& key) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l["kind"] == "prefs" && l["key"] == key) out.push_back(l["value"].get<std::string>());
        return out;
    }
};

class GameFlowWorld : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    engine::Services services = engine::Services::InMemory();
    std::unique_ptr<engine::Services::Scope> scope;
    TraceCapture trace;
    engine::World world;

    engine::GameObject* systems = nullptr;
    engine::GameObject* logic = nullptr;
    game::LevelObject* level = nullptr;
    game::LevelRef* levelContent = nullptr;
    std::shared_ptr<game::LevelsSettings> levels = std::make_shared<game::LevelsSettings>();
    std::shared_ptr<game::WalletSettings> wallet = std::make_shared<game::WalletSettings>();
    game::CastleObject* blueCastle = nullptr;
    bool standInCastleBuild = true;

    // What the test saw of the load.
    std::vector<game::LevelState> stateAtLoaded;  // level state when LevelLoaded was raised
    int levelInits = 0;
    int64_t storeLoadedFrame = -1;
    int storeSavedReports = 0;

    GameFlowWorld() { scope = std::make_unique<engine::Services::Scope>(services); }

    engine::MemoryPrefsStore& prefs() { return static_cast<engine::MemoryPrefsStore&>(*services.prefs); }

    // A level list of `count` levels, each with its own red castle.
    void SetLevels(int count, int startLoop) {
        levels->Levels.clear();
        for (int i = 0; i < count; ++i) {
            auto lp = std::make_shared<game::LevelPreset>();
            lp->Name = "Level" + std::to_string(i + 1);
            lp->CastleRed = std::make_shared<game::CastlePreset>();
            lp->CastleRed->Side = game::UnitSide::Red;
            levels->Levels.push_back(lp);
        }
        levels->StartLevelLoop = startLoop;
    }

    // The singletons and the level object; logic comes with AddLogic (the store first, as the
    // game's hook order makes it at scene load).
    void BuildScene(bool withLogic = true) {
        if (levels->Levels.empty()) SetLevels(3, 2);
        systems = world.CreateObject("Systems");
        auto* gs = systems->AddComponent<game::GameSystem>();
        (void)gs;
        systems->AddComponent<game::StoreSystem>();
        auto* ls = systems->AddComponent<game::LevelsSystem>();
        ls->settings = levels;
        systems->AddComponent<game::CastleSystem>();
        systems->AddComponent<game::UnitsSystem>();
        auto* ws = systems->AddComponent<game::WalletSystem>();
        ws->settings = wallet;
        systems->AddComponent<game::TutorUISystem>();
        systems->AddComponent<game::WalletUISystem>();

        engine::GameObject* lvl = world.CreateObject("Level");
        level = lvl->AddComponent<game::LevelObject>();
        engine::GameObject* content = world.CreateObject("LevelContent");
        content->transform().SetParent(&lvl->transform(), false);
        levelContent = content->AddComponent<game::LevelRef>();
        level->Ref.Reset(levelContent);
        game::LevelsSystem::Data().CurrentLevel.Reset(level);

        engine::GameObject* blue = world.CreateObject("BlueCastle");
        blueCastle = blue->AddComponent<game::CastleObject>();
        blueCastle->Preset = std::make_shared<game::CastlePreset>();
        blueCastle->Preset->Side = game::UnitSide::Blue;
        game::CastleSystem::Data().BlueCastle.Reset(blueCastle);

        // Stand-in for the castle construction (unless the real one is added).
        game::LevelsSystem::Events().LevelInit += [this] {
            ++levelInits;
            if (!standInCastleBuild) return;
            level->State = game::LevelState::None;
            blueCastle->Preset->Towers = game::LevelsSystem::Data().LevelStore.Towers;
            level->State = game::LevelState::BlueMerge;
        };
        game::LevelsSystem::Events().LevelLoaded += [this] { stateAtLoaded.push_back(level->State); };
        game::StoreSystem::Events().StoreDataLoaded += [this] { storeLoadedFrame = world.frameCount(); };
        game::StoreSystem::Events().StoreDataSaved += [this] { ++storeSavedReports; };
        if (withLogic) AddLogic();
    }

    void AddLogic() {
        logic = world.CreateObject("Logic");
        logic->AddComponent<game::StoreLogic>();
        logic->AddComponent<game::GameLogic>();
        logic->AddComponent<game::LevelLoadingLogic>();
        logic->AddComponent<game::LevelClearLogic>();
        logic->AddComponent<game::LevelSaveLoadLogic>();
        logic->AddComponent<game::WalletLogic>();
        logic->AddComponent<game::WalletSaveLoadLogic>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // Runs frames until the first level has loaded (at most two seconds).
    void RunUntilLoaded(size_t loads = 1) {
        for (int i = 0; i < 120 && stateAtLoaded.size() < loads; ++i) world.Step(kDt);
        ASSERT_EQ(stateAtLoaded.size(), loads);
    }

    game::LevelsData& lv() { return game::LevelsSystem::Data(); }
    game::GameData& gd() { return game::GameSystem::Data(); }
};

}  // namespace kf_test
