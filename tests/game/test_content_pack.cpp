// The default content pack: it loads without a problem, holds a real game's kinds and levels,
// and its game scene builds both castles and reaches the merge phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "army/units_system.h"
#include "castle/castle_system.h"
#include "combat/aim_system.h"
#include "combat/bullets_rules.h"
#include "combat/weapons_system.h"
#include "core/game_system.h"
#include "game/register_game.h"
#include "engine/app/app.h"
#include "engine/content/content.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine/render/mesh_renderer.h"
#include "engine/services/services.h"
#include "levels/levels_system.h"
#include "services/camera_system.h"

using namespace game;
using engine::AssetPtr;

// Opens the content pack once for the suite and checks that its data fits together, then plays it.
// Most tests walk the castle and level settings straight from the library, following group, tower
// and preset references without a world. The last one loads the Game scene into a World and steps
// it until the merge phase, then compares the built castles and armies with the same settings. The
// library is shared between tests, so a test that changed a loaded asset could affect the ones
// after it.
class ContentPack : public ::testing::Test {
protected:
    // One library for the suite: loading the pack is the slow part.
    static void SetUpTestSuite() {
        // Engine and game types are registered before the pack is opened, so they are known by the
        // time a test loads settings or a prefab.
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        std::string why;
        // The static pointer takes over ownership here and TearDownTestSuite deletes it. If the
        // pack cannot be opened it stays null, which SetUp reports.
        shared = engine::Content::Open(KF_CONTENT_DIR, why).release();
    }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // library and both settings without checking them again.
        ASSERT_TRUE(shared) << "cannot open " << KF_CONTENT_DIR;
        content = shared;
        castle = content->Load<CastleSettings>("settings/Castle.json");
        levels = content->Load<LevelsSettings>("settings/Levels.json");
        ASSERT_TRUE(castle && levels);
    }
    // Indexes the groups by ID with borrowed pointers. emplace keeps the first group when two
    // share an ID.
    static std::map<int, UnitGroup*> ById(const std::vector<engine::Ref<UnitGroup>>& list) {
        std::map<int, UnitGroup*> m;
        for (const auto& g : list) m.emplace(g->ID, g.get());
        return m;
    }
    // Total health of the red army a layout fields.
    float RedHealth(const CastlePreset& p) {
        auto groups = ById(castle->RedUnits);
        float total = 0;
        // An id below 1 is an empty slot and adds nothing. An unknown id makes at() throw, which
        // fails the test. Each unit of a group counts: three units of 100 health add 300.
        auto add = [&](int id) {
            if (id < 1) return;
            for (const auto& u : groups.at(id)->Units) total += u->Preset->Health;
        };
        // A tower's unit counts only if the tower has a room; balloons have no such condition.
        for (const auto& t : p.Towers)
            if (t.RoomID > 0) add(t.UnitID);
        for (const auto& b : p.AirBalloon) add(b.UnitID);
        return total;
    }
    inline static engine::Content* shared = nullptr;
    engine::Content* content = nullptr;
    AssetPtr<CastleSettings> castle;
    AssetPtr<LevelsSettings> levels;
};

TEST_F(ContentPack, EveryFileLoadsWithoutAProblem) {
    auto problems = content->CheckAll();
    std::string all;
    // Joined into one text so that a single run shows the whole list of problems.
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

TEST_F(ContentPack, BothArmiesHaveTheArcherAndBallistaChainsOfArmedUnits) {
    for (auto* list : {&castle->BlueUnits, &castle->RedUnits}) {
        // The side is told by which of the two lists is being walked, and each unit must carry
        // that same side.
        const UnitSide side = list == &castle->BlueUnits ? UnitSide::Blue : UnitSide::Red;
        auto groups = ById(*list);
        for (int start : {1, 41}) {
            int id = start, length = 0;
            std::set<int> seen;
            // Follows MergeID from kind to kind until 0, which marks the last kind of a chain.
            while (id != 0) {
                // Has to come before groups[id], which would insert a null group for a missing id.
                ASSERT_TRUE(groups.count(id)) << "no group kind " << id;
                // insert reports false for an id already visited. Without this stop, a chain such
                // as 1, 2, 1 would never end.
                ASSERT_TRUE(seen.insert(id).second) << "the chain loops at " << id;
                UnitGroup* g = groups[id];
                EXPECT_GE(g->Units.size(), 1u);
                EXPECT_LE(g->Units.size(), 3u);
                for (const auto& ref : g->Units) {
                    UnitObject* u = ref.get();
                    ASSERT_NE(u, nullptr) << id;
                    EXPECT_EQ(u->Side, side);
                    EXPECT_TRUE(u->IsActive);
                    ASSERT_TRUE(u->Preset && u->Ref) << id;
                    UnitRef* r = u->Ref.get();
                    EXPECT_TRUE(r->Animation && r->Ragdoll && r->WeaponAnim && r->WeaponPivot) << id;
                    EXPECT_TRUE(r->Ragdoll->MainCollider && r->Ragdoll->MainRigibody) << id;
                    ASSERT_FALSE(r->HitPoints.empty());
                    for (const auto& hp : r->HitPoints) EXPECT_TRUE(hp) << id;
                    ASSERT_FALSE(r->DieMaterials.empty());
                    for (const auto& dm : r->DieMaterials) EXPECT_TRUE(dm.Mesh && dm.Material) << id;
                    auto* w = u->gameObject().GetComponentInChildren<WeaponObject>(true);
                    ASSERT_NE(w, nullptr) << id;
                    // Walks the whole path a shot depends on, from the weapon's preset to its
                    // bullet and the point it is fired from.
                    ASSERT_TRUE(w->Preset && w->Preset->Bullet && w->Ref && w->Ref->FirePoint) << id;
                    EXPECT_GT(w->Preset->Bullet->FlySpeed, 0);
                }
                id = g->MergeID;
                ++length;
            }
            // Four kinds mean at least three merges from the starting kind.
            EXPECT_GE(length, 4) << "chain from " << start;
        }
    }
}

// Every merge step makes a clearly stronger group: the blue kind's health and damage (the unit
// card's) grow by at least the pack's stated x1.5, a group never loses units on the way, and no
// arrow or bolt of either side reaches the damage at which a projectile counts as a bomb.
TEST_F(ContentPack, EveryMergeStepGrowsHealthAndDamageAndStaysAnArrow) {
    for (auto* list : {&castle->BlueUnits, &castle->RedUnits}) {
        auto groups = ById(*list);
        for (int start : {1, 41}) {
            // Visits each pair of neighbouring kinds and stops at the one whose MergeID is 0,
            // since it has nothing to grow into.
            for (int id = start; groups.count(id) && groups[id]->MergeID != 0; id = groups[id]->MergeID) {
                ASSERT_TRUE(groups.count(groups[id]->MergeID)) << id;
                const UnitGroup* from = groups[id];
                const UnitGroup* to = groups[from->MergeID];
                ASSERT_FALSE(from->Units.empty() || to->Units.empty()) << id;
                // The first unit stands for its group: health and damage are compared per unit,
                // not summed over the group.
                const UnitPreset& a = *from->Units[0]->Preset;
                const UnitPreset& b = *to->Units[0]->Preset;
                // Growth is required of the blue kinds only: 100 health must become at least 150.
                // Red kinds still have to pass the two checks below.
                if (list == &castle->BlueUnits) {
                    EXPECT_GE(b.Health, 1.5f * a.Health) << id << " -> " << from->MergeID;
                    EXPECT_GE(b.Damage, 1.5f * a.Damage) << id << " -> " << from->MergeID;
                }
                EXPECT_GE(to->Units.size(), from->Units.size()) << id << " -> " << from->MergeID;
                // Strictly below, because a damage equal to kBombDamage would already count as a
                // bomb.
                EXPECT_LT(b.Damage, kBombDamage) << from->MergeID;
            }
        }
    }
}

TEST_F(ContentPack, TowersRoomsBalloonsAndTheBombBonusAreAuthoredForRealWork) {
    ASSERT_GE(castle->Towers.size(), 3u);
    for (const auto& t : castle->Towers) {
        ASSERT_TRUE(t->CombineMesh && t->RoomPoint) << t->ID;
        // A set of pointers, so a material shared by several renderers counts once and the tower
        // needs two different ones.
        std::set<const engine::Material*> materials;
        for (auto* r : t->CombineMesh->GetComponentsInChildren<engine::MeshRenderer>(true))
            for (const auto& m : r->materials) materials.insert(m.get());
        EXPECT_GE(materials.size(), 2u) << t->ID;
        ASSERT_FALSE(t->MeshWithVariants.empty());
        // At least two children, so that there is a real choice between variants.
        EXPECT_GE(t->MeshWithVariants[0]->transform().childCount(), 2);
        EXPECT_FALSE(t->BlueDecor.empty());
        EXPECT_FALSE(t->RedDecor.empty());
    }
    for (const auto& r : castle->Rooms) {
        ASSERT_TRUE(r->UnitPoint);
        auto bricks = r->gameObject().GetComponentsInChildren<BrickObject>(true);
        ASSERT_GE(bricks.size(), 4u) << r->ID;
        // A brick needs both a collider and a rigid body to take part in the physics as a moving
        // solid.
        for (BrickObject* b : bricks) {
            EXPECT_NE(b->gameObject().GetComponent<engine::BoxCollider>(), nullptr);
            EXPECT_NE(b->gameObject().GetComponent<engine::Rigidbody>(), nullptr);
        }
    }
    ASSERT_FALSE(castle->AirBalloons.empty());
    BalloonRef* balloon = castle->AirBalloons[0].get();
    ASSERT_TRUE(balloon->Bullet && balloon->UnitPoint && balloon->Body && balloon->BalloonCollider);
    EXPECT_GT(balloon->Bullet->ProjectileDamage, 400);
    ASSERT_FALSE(castle->Bonuses.empty());
    // ID 1 is the bonus kind that adds a bomb to the stock when taken.
    EXPECT_EQ(castle->Bonuses[0]->ID, 1);
    EXPECT_TRUE(castle->Bonuses[0]->IsActive);
}

// The thrown bomb, the balloons' bomb preset and the bomb riding in each balloon all name one
// blast, with the force and reach the battle was tuned with.
TEST_F(ContentPack, EveryBombNamesTheOneBlastPreset) {
    auto blast = content->Load<BombPreset>("presets/bombs/Bomb.json");
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->Force, 800);
    EXPECT_EQ(blast->Radius, 4);
    // Gathers the bombs from both prefabs and from the balloons, so that one loop at the end can
    // hold them to the same preset.
    std::vector<Bomb*> bombs;
    for (const char* path : {"prefabs/bullets/Bomb.json", "prefabs/bullets/BalloonBomb.json"}) {
        engine::GameObject* t = content->LoadPrefab(path);
        ASSERT_NE(t, nullptr) << path;
        auto found = t->GetComponentsInChildren<Bomb>(true);
        EXPECT_EQ(found.size(), 1u) << path;
        bombs.insert(bombs.end(), found.begin(), found.end());
    }
    ASSERT_FALSE(castle->AirBalloons.empty());
    for (const auto& b : castle->AirBalloons) {
        auto found = b->gameObject().GetComponentsInChildren<Bomb>(true);
        EXPECT_EQ(found.size(), 1u) << "a balloon carries one bomb";
        bombs.insert(bombs.end(), found.begin(), found.end());
    }
    for (Bomb* bomb : bombs) EXPECT_EQ(bomb->Preset, blast) << bomb->gameObject().Path();
}

TEST_F(ContentPack, TheLevelListRepeatsItsTailAndRedCastlesGrowHarder) {
    const int count = static_cast<int>(levels->Levels.size());
    ASSERT_GE(count, 12);
    // The loop start counts from 1 and must lie between 2 and the level count, so the first level
    // is never part of the repeated tail.
    EXPECT_GT(levels->StartLevelLoop, 1);
    EXPECT_LE(levels->StartLevelLoop, count);
    float previous = 0;
    bool balloons = false, bonuses = false;
    for (const auto& lv : levels->Levels) {
        ASSERT_TRUE(lv && lv->CastleRed);
        EXPECT_EQ(lv->CastleRed->Side, UnitSide::Red);
        const float health = RedHealth(*lv->CastleRed);
        // Equal health is allowed, so two neighbouring levels may be equally hard, but none may be
        // easier than the one before.
        EXPECT_GE(health, previous) << lv->assetPath;
        previous = health;
        balloons = balloons || !lv->CastleRed->AirBalloon.empty();
        bonuses = bonuses || !lv->CastleRed->Bonus.empty();
    }
    // previous now holds the last level's health. If the first red army has 200, the last needs
    // more than 1000.
    EXPECT_GT(previous, 5 * RedHealth(*levels->Levels[0]->CastleRed));
    EXPECT_TRUE(balloons && bonuses);

    // Blue layouts come in runs of equal entries, and each keeps the slots of the one before.
    const auto& blues = levels->BlueCastles;
    ASSERT_GE(blues.size(), 6u);
    // Starts at 1 because the first entry opens a run: A, A, B, B, C gives 3.
    int runs = 1;
    for (size_t i = 1; i < blues.size(); ++i) {
        if (blues[i] == blues[i - 1]) continue;
        ++runs;
        // Each tower position of the old layout must be found again in the new one, in any order,
        // so that a castle which grows keeps its existing slots.
        for (const auto& t : blues[i - 1]->Towers) {
            bool kept = false;
            for (const auto& n : blues[i]->Towers) kept = kept || engine::Approx(n.Position, t.Position);
            EXPECT_TRUE(kept) << blues[i]->assetPath;
        }
        // With the old positions kept, a larger count means that the new layout adds at least one
        // tower.
        EXPECT_GT(blues[i]->Towers.size(), blues[i - 1]->Towers.size());
    }
    EXPECT_GE(runs, 3);
    // Fewer runs than entries proves that at least one layout is repeated; six different layouts
    // would give six runs and fail.
    EXPECT_LT(runs, static_cast<int>(blues.size()));
}

TEST_F(ContentPack, TheGameSceneBuildsBothCastlesAndReachesTheMergePhase) {
    // Services kept in memory start without saved progress, which is why the first blue layout is
    // expected below. They are declared before the world and so are destroyed after it.
    engine::Services services = engine::Services::InMemory();
    engine::Services::Scope scope(services);
    // Seeded before the scene loads, so that random choices made while building it repeat from run
    // to run.
    engine::Random::Seed(1);
    engine::World world;
    world.Module<engine::PhysicsModule>();
    ASSERT_TRUE(content->LoadScene("Game", world));
    // Gives the scene up to 60 frames, one second of game time, and stops as soon as the merge
    // phase is reached. The checks after the loop tell success from running out of frames.
    for (int i = 0; i < 60 && !(LevelsSystem::Data().CurrentLevel &&
                                 LevelsSystem::Data().CurrentLevel->State == LevelState::BlueMerge);
         ++i)
        world.Step(1.0 / 60);
    ASSERT_TRUE(LevelsSystem::Data().CurrentLevel);
    ASSERT_EQ(LevelsSystem::Data().CurrentLevel->State, LevelState::BlueMerge);
    // One more frame, so that the checks see the scene after a step that began in the merge phase.
    world.Step(1.0 / 60);

    CastleObject* blue = CastleSystem::Data().BlueCastle.get();
    CastleObject* red = CastleSystem::Data().RedCastle.get();
    ASSERT_TRUE(blue && red && AimSystem::Data().Aim && CameraSystem::Data().CameraObject);
    // The difference is signed, so the red castle must stand on the positive x side of the blue
    // one, not merely at the right distance.
    const float apart = red->transform().position().x - blue->transform().position().x;
    EXPECT_GE(apart, 30);
    EXPECT_LE(apart, 50);
    EXPECT_TRUE(AimSystem::Data().Aim->CastleBlue && AimSystem::Data().Aim->CastleRed);

    // First run: the blue castle is exactly the first blue layout, built from a run-time copy.
    const auto& layout = levels->BlueCastles[0]->Towers;
    EXPECT_TRUE(blue->Preset->assetPath.empty());
    engine::Transform& towers = blue->Ref->Towers->transform();
    // Fatal on a mismatch, because the loop below uses the child index to read the layout; the
    // towers must also stand in the layout's order.
    ASSERT_EQ(towers.childCount(), static_cast<int>(layout.size()));
    for (int i = 0; i < towers.childCount(); ++i) {
        EXPECT_TRUE(engine::Approx(towers.GetChild(i)->localPosition(), layout[i].Position));
        EXPECT_EQ(towers.GetChild(i)->gameObject().GetComponent<TowerRef>()->ID, layout[i].TowerID);
        auto* merged = towers.GetChild(i)->gameObject().GetComponent<TowerRef>()->CombineMesh.get();
        // The tower's parts have become one mesh: its renderer holds several materials and no
        // child objects are left under it.
        EXPECT_GE(merged->GetComponent<engine::MeshRenderer>()->materials.size(), 2u);
        EXPECT_EQ(merged->transform().childCount(), 0);
    }
    // Unlike the blue castle, the red one uses the level's preset itself and not a copy.
    EXPECT_EQ(red->Preset, levels->Levels[0]->CastleRed);

    // Game ready: both armies registered with their weapons; the bomb carriers put away.
    std::set<UnitSide> sides;
    for (const auto& u : UnitsSystem::Data().Units) {
        ASSERT_TRUE(u);
        sides.insert(u->Side);
        ASSERT_TRUE(u->Weapon);
        // The link must hold both ways: the unit names its weapon, and that weapon names the same
        // unit as its owner.
        EXPECT_EQ(u->Weapon->unitOwner.get(), u.get());
    }
    // Comparing whole sets requires both armies to be present and also rules out a unit with side
    // None.
    EXPECT_EQ(sides, (std::set<UnitSide>{UnitSide::Blue, UnitSide::Red}));
    ASSERT_FALSE(blue->UnitsWithBomb.empty());
    const auto& units = UnitsSystem::Data().Units;
    for (const auto& carrier : blue->UnitsWithBomb) {
        EXPECT_FALSE(carrier->gameObject().activeSelf());
        EXPECT_FALSE(carrier->IsActive);
        // Carriers are inactive and also absent from the registry, so code that walks the
        // registered units does not meet them.
        EXPECT_TRUE(std::none_of(units.begin(), units.end(), [&](const auto& u) { return u.get() == carrier.get(); }));
        ASSERT_TRUE(carrier->Weapon);
        EXPECT_TRUE(carrier->Weapon->Bomb);
    }
    // Carriers keep their weapons registered although they are not in the unit registry
    // themselves. With 10 units and 3 carriers there must be exactly 13 weapons, so a missing or
    // doubled registration shows up here.
    EXPECT_EQ(WeaponsSystem::Data().Weapons.size(), UnitsSystem::Data().Units.size() + blue->UnitsWithBomb.size());
}
