// The record roots `print` walks, and the hook order of the game's late hooks.
#include <gtest/gtest.h>

#include <map>

#include "core/record_roots.h"
#include "core/register_types.h"
#include "core/store_logic.h"
#include "engine/core/world.h"
#include "levels/levels_system.h"
#include "economy/wallet_system.h"
#include "services/camera_follow_logic.h"

using namespace game;

namespace {
std::map<std::string, std::function<bool(engine::PathWalk&)>> CollectRoots() {
    std::map<std::string, std::function<bool(engine::PathWalk&)>> roots;
    RegisterRecordRoots([&](const std::string& name, std::function<bool(engine::PathWalk&)> walk) {
        roots[name] = std::move(walk);
    });
    return roots;
}

engine::Json Print(const std::map<std::string, std::function<bool(engine::PathWalk&)>>& roots,
                   const std::string& path, std::string* error = nullptr) {
    std::string err;
    auto w = engine::PathWalk::Parse(path, err);
    EXPECT_TRUE(w) << err;
    if (!w) return nullptr;
    auto it = roots.find(w->segs[0].name);
    EXPECT_NE(it, roots.end()) << path;
    if (it == roots.end()) return nullptr;
    w->pos = 1;
    bool ok = it->second(*w);
    if (error) *error = w->error;
    return ok ? w->out : engine::Json("<failed>");
}
}  // namespace

TEST(RecordRoots, EveryFeatureRecordIsReachableByName) {
    auto roots = CollectRoots();
    for (const char* name : {"GameData", "GameSettings", "StoreData", "LevelsData", "LevelsSettings", "CastleData",
                             "CastleSettings", "UnitsData", "MergeData", "MergeSettings", "AimData", "AimSettings",
                             "WeaponsData", "WalletData", "WalletSettings", "CameraData", "TutorUIData", "EmptyData"})
        EXPECT_TRUE(roots.count(name)) << name;

    engine::World world;
    auto* g = world.CreateObject("Systems");
    g->AddComponent<LevelsSystem>();
    g->AddComponent<WalletSystem>();
    auto* level = world.CreateObject("Level")->AddComponent<LevelObject>();
    level->State = LevelState::BlueMerge;
    LevelsSystem::Data().CurrentLevel.Reset(level);
    LevelsSystem::Data().UsedUnits = {1, 41};
    WalletSystem::Data().Money = 30;

    EXPECT_EQ(Print(roots, "WalletData.Money"), engine::Json(30.0));
    EXPECT_EQ(Print(roots, "LevelsData.CurrentLevel.State"), engine::Json(10));
    EXPECT_EQ(Print(roots, "LevelsData.UsedUnits[1]"), engine::Json(41));
    EXPECT_EQ(Print(roots, "LevelsSettings.StoreName"), engine::Json("level_data"));
    std::string err;
    EXPECT_EQ(Print(roots, "LevelsData.Nope", &err), engine::Json("<failed>"));
    EXPECT_EQ(err, "no field 'Nope'");
}
TEST(HookOrder, TheGamesLateHooksRunInTheirListedOrder) {
    RegisterGameTypes();
    const auto& store = engine::TypeOf<StoreLogic>();
    const auto& follow = engine::TypeOf<CameraFollowLogic>();
    const auto& unlisted = engine::TypeOf<LevelsSystem>();
    EXPECT_LT(store.order, follow.order);
    EXPECT_LT(follow.order, unlisted.order);
    const auto* registry = &engine::TypeRegistry::Get();
    ASSERT_TRUE(registry->Find("LevelLoadingLogic"));
    ASSERT_TRUE(registry->Find("WalletSaveLoadLogic"));
}
