// The composition root: record roots `print` walks, content checks and hook orders come from
// registering the features.
#include <gtest/gtest.h>

#include "core/hook_order.h"
#include "core/store_logic.h"
#include "economy/wallet_system.h"
#include "engine/core/record_roots.h"
#include "engine/core/world.h"
#include "game/register_game.h"
#include "levels/levels_system.h"
#include "services/camera_follow_logic.h"
#include "engine/core/type_record.h"

using namespace game;

namespace {
// Checks what registering the game leaves in the engine's global registries: named record roots,
// and type records with their hook orders. Print follows a dotted path as text: it parses it,
// looks up the root by the first segment, and lets that root's walk fill in the JSON result or an
// error. The registries outlive a single test, which is why each test can call RegisterGameTypes
// again.
engine::Json Print(const std::string& path, std::string* error = nullptr) {
    std::string err;
    auto w = engine::PathWalk::Parse(path, err);
    EXPECT_TRUE(w) << err;
    if (!w) return nullptr;
    const engine::RecordRootWalk* walk = engine::RecordRoots::Find(w->segs[0].name);
    EXPECT_TRUE(walk) << path;
    if (!walk) return nullptr;
    // Segment 0 has already picked the root, so the walk goes on from segment 1, which is Money in
    // "WalletData.Money".
    w->pos = 1;
    bool ok = (*walk)(*w);
    if (error) *error = w->error;
    // The marker text keeps a failed walk apart from the null returned for a bad path or an
    // unknown root.
    return ok ? w->out : engine::Json("<failed>");
}
}  // namespace

TEST(RecordRoots, EveryFeatureRecordIsReachableByName) {
    RegisterGameTypes();
    for (const char* name : {"GameData", "GameSettings", "StoreData", "LevelsData", "LevelsSettings", "CastleData",
                             "CastleSettings", "UnitsData", "MergeData", "MergeSettings", "AimData", "AimSettings",
                             "WeaponsData", "WalletData", "WalletSettings", "CameraData", "TutorUIData", "EmptyData"})
        EXPECT_TRUE(engine::RecordRoots::Find(name)) << name;

    engine::World world;
    auto* g = world.CreateObject("Systems");
    g->AddComponent<LevelsSystem>();
    g->AddComponent<WalletSystem>();
    auto* level = world.CreateObject("Level")->AddComponent<LevelObject>();
    level->State = LevelState::BlueMerge;
    LevelsSystem::Data().CurrentLevel.Reset(level);
    LevelsSystem::Data().UsedUnits = {1, 41};
    WalletSystem::Data().Money = 30;

    EXPECT_EQ(Print("WalletData.Money"), engine::Json(30.0));
    // The path crosses the CurrentLevel reference into the level object, and an enum prints as its
    // number: BlueMerge is 10.
    EXPECT_EQ(Print("LevelsData.CurrentLevel.State"), engine::Json(10));
    // Indexes count from 0, so [1] is the second entry of {1, 41}.
    EXPECT_EQ(Print("LevelsData.UsedUnits[1]"), engine::Json(41));
    EXPECT_EQ(Print("LevelsSettings.StoreName"), engine::Json("level_data"));
    std::string err;
    EXPECT_EQ(Print("LevelsData.Nope", &err), engine::Json("<failed>"));
    EXPECT_EQ(err, "no field 'Nope'");
}

TEST(RecordRoots, RegisteringTheGameTwiceChangesNothing) {
    RegisterGameTypes();
    const engine::RecordRootWalk* first = engine::RecordRoots::Find("WalletData");
    RegisterGameTypes();
    // Comparing addresses shows that the second registration kept the entry in place, so a pointer
    // taken earlier still leads to it.
    EXPECT_EQ(engine::RecordRoots::Find("WalletData"), first);
}

namespace {
// A base that states its order and a type built on it that states none.
class OrderedBase : public engine::Component {
    KF_COMPONENT(OrderedBase)
    KF_HOOK_ORDER(Screen)
};
BOOST_DESCRIBE_STRUCT(OrderedBase, (), ())
class BuiltOnOrderedBase : public OrderedBase {
    KF_COMPONENT(BuiltOnOrderedBase)
};
BOOST_DESCRIBE_STRUCT(BuiltOnOrderedBase, (OrderedBase), ())
}  // namespace

TEST(HookOrder, ATypeCarriesItsOwnOrderAndTheRestRunAtTheDefault) {
    RegisterGameTypes();
    EXPECT_EQ(engine::TypeOf<StoreLogic>().order, static_cast<int>(HookOrder::StoreLogic));
    EXPECT_EQ(engine::TypeOf<CameraFollowLogic>().order, static_cast<int>(HookOrder::CameraFollowLogic));
    // The two orders are also compared with each other, so renumbering HookOrder cannot silently
    // swap the store and the camera.
    EXPECT_LT(engine::TypeOf<StoreLogic>().order, engine::TypeOf<CameraFollowLogic>().order);
    EXPECT_EQ(engine::TypeOf<LevelsSystem>().order, engine::kDefaultHookOrder);
    // The order comes down from OrderedBase. A derived type that states none gets its base's
    // order, not the default.
    EXPECT_EQ(engine::TypeOf<BuiltOnOrderedBase>().order, static_cast<int>(HookOrder::Screen));
    // The registry hands out the same records content loading uses.
    ASSERT_TRUE(engine::TypeRegistry::Get().Find("StoreLogic"));
    EXPECT_EQ(engine::TypeRegistry::Get().Find("StoreLogic")->order, static_cast<int>(HookOrder::StoreLogic));
}

// The type records of this file's own components.
KF_TYPE(OrderedBase)
KF_TYPE(BuiltOnOrderedBase)
