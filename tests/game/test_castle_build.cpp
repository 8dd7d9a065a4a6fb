// Castle construction at every level load: the blue castle from the player's working tower
// list grown by the next blue layout, the red one from the level's layout.
#include <algorithm>
#include <cmath>

#include "castle/combine_mesh.h"
#include "test_castle_world.h"

using namespace game;
using namespace kf_castle_test;
using engine::Vec3;

// Raises the level-init event on a small castle world and checks what gets built from it. SetUp
// registers the tower, room, group and bonus templates; each test then supplies layouts, and often
// the stored tower list and blue index, before calling Build. Results are read from the castles'
// scene nodes, their room and bonus lists, and the stored list, which carries blue towers from one
// build to the next. Replaced content is destroyed only at the end of a frame, so tests that build
// again step a frame where that matters.
class CastleBuild : public CastleWorld {
protected:
    void SetUp() override {
        MakeTower(1);
        MakeTower(2);
        MakeRoom(1);
        // Kind 1 has one unit on the blue side and two on the red, so a unit count shows which
        // side's template was used.
        MakeGroup(1, UnitSide::Blue, 1);
        MakeGroup(1, UnitSide::Red, 2);
        MakeBonus(1);
        AddReload();
    }
    void Build() { LevelsSystem::Events().LevelInit.Raise(); }
    // Returns a copy: a list read before another Build does not follow later changes.
    static std::vector<TowerData> Stored() { return LevelsSystem::Data().LevelStore.Towers; }
};

TEST_F(CastleBuild, FirstRunBuildsExactlyTheFirstBlueLayoutAndEntersBlueMerge) {
    auto first = Layout(UnitSide::Blue, {Slot({0, 0, 0}, 1, 1, 1), Slot({-3.5f, 0, 0}, 2, 1, 0)});
    // The slot at -7 appears only in this layout, so a build that also took the second layout
    // would give three towers instead of two.
    auto second = Layout(UnitSide::Blue, {Slot({0, 0, 0}, 1, 1, 1), Slot({-7, 0, 0}, 1, 1, 0)});
    auto redLayout = Layout(UnitSide::Red, {Slot({0, 0, 0}, 1, 1, 1)});
    SetLevels(redLayout, {first, second});
    level->State = LevelState::BlueAimReady;
    Build();

    EXPECT_EQ(level->State, LevelState::BlueMerge);
    auto built = Towers(blue);
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0]->ID, 1);
    EXPECT_EQ(built[1]->ID, 2);
    EXPECT_TRUE(engine::Approx(built[1]->transform().localPosition(), {-3.5f, 0, 0}));
    EXPECT_NEAR(built[0]->transform().localEulerAngles().y, 180, 1e-3);
    ASSERT_EQ(Stored().size(), 2u);
    EXPECT_EQ(Stored()[0].UnitID, 1);
    EXPECT_EQ(blue->Preset->Towers.size(), 2u);
    // The second slot has a room but no unit, and its room is still counted.
    EXPECT_EQ(blue->Rooms.size(), 2u);
    EXPECT_EQ(red->Preset, redLayout);
    ASSERT_EQ(Towers(red).size(), 1u);
}

// Slots are matched by position. The stored front slot keeps tower 1, room 1, unit 3 although the
// layout offers 2, 1, 0 there; the slots at -3.5 and -7 match nothing and are appended, giving 1 +
// 2 = 3.
TEST_F(CastleBuild, StoredTowerKeepsItsKindsAndNewSlotsAreAppended) {
    // The player merged the front group into kind 3 and emptied nothing; the layout proposes the
    // same front slot with other kinds and two new slots.
    auto layout = Layout(UnitSide::Blue, {Slot({0, 0, 0}, 2, 1, 0), Slot({-3.5f, 0, 0}, 1, 1, 0),
                                          Slot({-7.0f, 0, 0}, 1, 0, 0)});
    SetLevels(Layout(UnitSide::Red, {}), {layout, layout});
    LevelsSystem::Data().LevelStore.Towers = {Slot({0, 0, 0}, 1, 1, 3)};
    LevelsSystem::Data().BlueCastleIndex = 1;
    Build();

    auto towers = Stored();
    ASSERT_EQ(towers.size(), 3u);
    EXPECT_EQ(towers[0].TowerID, 1);
    EXPECT_EQ(towers[0].RoomID, 1);
    EXPECT_EQ(towers[0].UnitID, 3);
    EXPECT_TRUE(engine::Approx(towers[1].Position, {-3.5f, 0, 0}));
    EXPECT_TRUE(engine::Approx(towers[2].Position, {-7.0f, 0, 0}));
    EXPECT_EQ(blue->Preset->Towers.size(), 3u);
}

// The two offsets straddle the tolerance: 0.000005 counts as the same slot, 0.00002 as a new one.
// Floats near 1 are about 0.00000012 apart, so both offsets survive being added to 1.
TEST_F(CastleBuild, SlotsAreEqualWithinTheVectorTolerance) {
    struct Case {
        float dx;
        size_t towers;
    };
    for (Case c : {Case{0.000005f, 1u}, Case{0.00002f, 2u}}) {
        // A build writes the grown list back, so the single stored tower has to be restored for
        // each case.
        LevelsSystem::Data().LevelStore.Towers = {Slot({1, 0, 0}, 1)};
        SetLevels(Layout(UnitSide::Red, {}), {Layout(UnitSide::Blue, {Slot({1 + c.dx, 0, 0}, 2)})});
        LevelsSystem::Data().BlueCastleIndex = 0;
        Build();
        EXPECT_EQ(Stored().size(), c.towers) << "dx " << c.dx;
    }
}

// The only layout has index 0. With index 1 its slot at the origin is not added, and the stored
// tower of kind 2 is built alone.
TEST_F(CastleBuild, IndexPastTheLayoutsAddsNothingAndKeepsTheList) {
    SetLevels(Layout(UnitSide::Red, {}), {Layout(UnitSide::Blue, {Slot({0, 0, 0}, 1)})});
    LevelsSystem::Data().LevelStore.Towers = {Slot({-7, 0, 0}, 2, 1, 1)};
    LevelsSystem::Data().BlueCastleIndex = 1;
    Build();
    ASSERT_EQ(Towers(blue).size(), 1u);
    EXPECT_EQ(Towers(blue)[0]->ID, 2);
}

TEST_F(CastleBuild, NoTowerNoRoomAndEmptyRoomRules) {
    SetLevels(Layout(UnitSide::Red, {Slot({0, 0, 0}, 0, 1, 1),      // no tower: nothing at all
                                     Slot({3.5f, 0, 0}, 1, 0, 1),    // tower without room or unit
                                     Slot({7, 0, 0}, 1, 1, 0),       // empty room
                                     Slot({10.5f, 0, 0}, 2, 1, 1)}),  // full
              {});
    Build();
    auto towers = Towers(red);
    // Four slots give three towers, so positions shift: towers[0] comes from the slot at 3.5,
    // which has no room, and towers[1] from the slot at 7, which owns Rooms[0].
    ASSERT_EQ(towers.size(), 3u);
    EXPECT_EQ(towers[0]->RoomPoint->transform().childCount(), 0);
    ASSERT_EQ(red->Rooms.size(), 2u);
    EXPECT_EQ(red->Rooms[0]->gameObject().transform().parent(), &towers[1]->RoomPoint->transform());
    EXPECT_EQ(red->Rooms[0]->UnitPoint->transform().childCount(), 0);
    ASSERT_EQ(red->Rooms[1]->UnitPoint->transform().childCount(), 1);
    for (const auto& room : red->Rooms) {
        EXPECT_TRUE(room->IsActive);
        EXPECT_EQ(room->Side, UnitSide::Red);
    }
    auto* group = red->Rooms[1]->UnitPoint->transform().GetChild(0)->gameObject().GetComponent<UnitGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Units.size(), 2u);  // the red kind 1, not the blue one
    // Red groups are turned to 90 degrees, opposite to the 270 expected of blue groups.
    EXPECT_NEAR(group->transform().localEulerAngles().y, 90, 1e-3);
    for (BrickObject* b : red->gameObject().GetComponentsInChildren<BrickObject>()) EXPECT_EQ(b->Side, UnitSide::Red);
}

TEST_F(CastleBuild, BlueGroupsFaceTheRedCastleAndBricksTakeTheSide) {
    SetLevels(Layout(UnitSide::Red, {}), {Layout(UnitSide::Blue, {Slot({0, 0, 0}, 1, 1, 1)})});
    Build();
    ASSERT_EQ(blue->Rooms.size(), 1u);
    auto* group = blue->Rooms[0]->UnitPoint->transform().GetChild(0)->gameObject().GetComponent<UnitGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(group->transform().localEulerAngles().y, 270, 1e-3);  // -90
    auto bricks = blue->gameObject().GetComponentsInChildren<BrickObject>();
    ASSERT_EQ(bricks.size(), 2u);
    for (BrickObject* b : bricks) EXPECT_EQ(b->Side, UnitSide::Blue);
}

// Every built tower shows one variant of each variant node and its side's decor: its merged mesh
// and hull are exactly those of a fresh merge of the template with one variant shown. Towers
// whose merge is cached copy no parts at all, on the first build and on a rebuild alike.
TEST_F(CastleBuild, EachTowerIsAFreshMergeOfOneVariantAndCachedOnesCopyNoParts) {
    TowerRef* tmpl = CastleReloadLogic::FindTower(1);
    engine::Transform& variants = tmpl->MeshWithVariants[0]->transform();
    // Each variant gets its own height, 1, 2 and so on, so no two merged meshes are equal and a
    // match identifies one variant. The template must be changed before anything is merged from
    // it.
    for (int i = 0; i < variants.childCount(); ++i) variants.GetChild(i)->SetLocalPosition({0, 1.0f + i, 0});
    // The expected merge for each variant: a full copy, that variant and the red decor shown.
    GameObject* scratch = world.CreateObject("Scratch");
    std::vector<const engine::Mesh*> expected;
    std::vector<std::vector<Vec3>> expectedHull;
    for (int k = 0; k < variants.childCount(); ++k) {
        GameObject* copy = world.Instantiate(tmpl->gameObject(), &scratch->transform(), false, true);
        auto* t = copy->GetComponent<TowerRef>();
        for (int i = 0; i < variants.childCount(); ++i)
            t->MeshWithVariants[0]->transform().GetChild(i)->gameObject().SetActive(i == k);
        for (const auto& d : t->BlueDecor) d->SetActive(false);
        // No key is passed, so this merge stays out of the cache and serves as an independent
        // reference.
        CombineMesh::Init(t->CombineMesh.get(), true);
        expected.push_back(t->CombineMesh->GetComponent<engine::MeshFilter>()->mesh.get());
        expectedHull.push_back(t->CombineMesh->GetComponent<engine::MeshCollider>()->convexPoints());
    }
    // Sub-mesh counts are compared before the loop, so indices(s) is never asked for a sub-mesh
    // that b lacks.
    auto sameMesh = [](const engine::Mesh& a, const engine::Mesh& b) {
        if (a.positions() != b.positions() || a.subMeshCount() != b.subMeshCount()) return false;
        for (int s = 0; s < a.subMeshCount(); ++s)
            if (a.indices(s) != b.indices(s)) return false;
        return true;
    };

    std::vector<TowerData> slots;
    for (int i = 0; i < 8; ++i) slots.push_back(Slot({3.5f * i, 0, 0}, 1));
    SetLevels(Layout(UnitSide::Red, slots), {});
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        Build();
        auto towers = Towers(red);
        ASSERT_EQ(towers.size(), 8u);
        int partless = 0;
        // Counts how many of the eight towers show each variant; the non-zero entries are the
        // distinct merge keys this build used.
        std::vector<int> seen(expected.size(), 0);
        for (TowerRef* t : towers) {
            const engine::Mesh& m = *t->CombineMesh->GetComponent<engine::MeshFilter>()->mesh;
            int match = -1;
            for (size_t k = 0; k < expected.size(); ++k)
                if (sameMesh(m, *expected[k])) match = static_cast<int>(k);
            ASSERT_GE(match, 0) << "a tower shows no single variant";
            ++seen[match];
            EXPECT_EQ(t->CombineMesh->GetComponent<engine::MeshCollider>()->convexPoints(), expectedHull[match]);
            EXPECT_EQ(t->CombineMesh->GetComponent<engine::MeshRenderer>()->materials,
                      (std::vector<AssetPtr<engine::Material>>{stone, wood}));
            // Parts are copied only for the first tower of a key; they leave at the frame's end.
            if (t->CombineMesh->transform().childCount() == 0) {
                ++partless;
                // A tower served from the cache never received the variant nodes, so its reference
                // to them is empty. Code that handles built towers cannot count on it being set.
                EXPECT_FALSE(t->MeshWithVariants[0]);
            }
            // The room point has to hang directly under the tower, not among the merged parts, or
            // it would be lost with them and rooms would have no parent.
            EXPECT_EQ(t->RoomPoint->transform().parent(), &t->transform());
        }
        const int keys = static_cast<int>(std::count_if(seen.begin(), seen.end(), [](int n) { return n > 0; }));
        EXPECT_GE(keys, 2);  // seeded draws: more than one variant comes up
        // On the first build one tower per key carries parts: if three variants come up, 8 - 3 = 5
        // have none. On the second build the merges are already cached, so all 8 have none.
        EXPECT_EQ(partless, build == 0 ? 8 - keys : 8);
        // Lets the deferred destruction run; after it the towers that were merged from parts have
        // no children left either.
        Frames(1);
        for (TowerRef* t : Towers(red)) EXPECT_EQ(t->CombineMesh->transform().childCount(), 0);
    }
}

TEST_F(CastleBuild, BonusRotationsLieBetween135And224Degrees) {
    auto redLayout = Layout(UnitSide::Red, {});
    for (int i = 0; i < 300; ++i) {
        BonusData b;
        b.BonusID = 1;
        b.Position = {0, 10, 0};
        redLayout->Bonus.push_back(b);
    }
    SetLevels(redLayout, {});
    Build();
    ASSERT_EQ(red->Bonuses.size(), 300u);
    // Both start outside any possible angle, so the first bonus sets them.
    int lo = 1000, hi = -1000;
    for (const auto& b : red->Bonuses) {
        float yaw = b->transform().localEulerAngles().y;
        // Adding 360 before fmod brings a negative yaw into 0 to 360. Rounding absorbs the small
        // float error of reading an angle back, so 134.9999 counts as 135 and not 134.
        int deg = static_cast<int>(std::lround(std::fmod(yaw + 360.0f, 360.0f)));
        lo = std::min(lo, deg);
        hi = std::max(hi, deg);
    }
    EXPECT_GE(lo, 135);
    EXPECT_LE(hi, 224);
    // The lowest five values are 135 to 139. If the 90 whole degrees are equally likely, 300 draws
    // miss all five with a chance of (85/90)^300, about 4 in 100 million; the same holds for 220
    // to 224 below.
    EXPECT_LT(lo, 140);  // the whole range is drawn
    EXPECT_GT(hi, 219);
}

TEST_F(CastleBuild, AuthoredLayoutsAreNeverWritten) {
    auto base = Layout(UnitSide::Blue, {});
    auto first = Layout(UnitSide::Blue, {Slot({0, 0, 0}, 1, 1, 1)});
    auto second = Layout(UnitSide::Blue, {Slot({0, 0, 0}, 1, 1, 1), Slot({-3.5f, 0, 0}, 2, 1, 0)});
    // A second blue group kind must exist, because the edit below changes a unit to kind 2 and the
    // next build looks for its template.
    MakeGroup(2, UnitSide::Blue, 2);
    SetLevels(Layout(UnitSide::Red, {}), {first, second}, base);
    Build();
    // The merge board rewrites the blue castle's list; the next build carries it on.
    ASSERT_NE(blue->Preset, base);
    EXPECT_TRUE(blue->Preset->assetPath.empty());
    blue->Preset->Towers[0].UnitID = 2;
    LevelsSystem::Data().BlueCastleIndex = 1;
    Frames(1);
    Build();

    EXPECT_TRUE(base->Towers.empty());
    ASSERT_EQ(first->Towers.size(), 1u);
    EXPECT_EQ(first->Towers[0].UnitID, 1);
    EXPECT_EQ(second->Towers.size(), 2u);
    ASSERT_EQ(Stored().size(), 2u);
    // The edited kind 2 wins over the kind 1 that the second layout has at the same position,
    // which shows that the edit travelled from the castle's preset into the stored list.
    EXPECT_EQ(Stored()[0].UnitID, 2);
    EXPECT_EQ(blue->Preset->Towers.size(), 2u);
}

TEST_F(CastleBuild, KindsWithoutATemplateAreSkippedAndLogged) {
    ErrorCapture log;
    // One missing kind per level of nesting: tower 9, then room 7 in a valid tower, then unit 55
    // in a valid room. Two towers and one empty room remain.
    auto redLayout = Layout(UnitSide::Red, {Slot({0, 0, 0}, 9), Slot({3.5f, 0, 0}, 1, 7), Slot({7, 0, 0}, 1, 1, 55)});
    BonusData bonus;
    bonus.BonusID = 4;
    redLayout->Bonus.push_back(bonus);
    AirBalloonData balloon;
    balloon.AirBalloonID = 2;
    redLayout->AirBalloon.push_back(balloon);
    SetLevels(redLayout, {});
    Build();
    EXPECT_EQ(level->State, LevelState::BlueMerge);
    EXPECT_EQ(Towers(red).size(), 2u);
    ASSERT_EQ(red->Rooms.size(), 1u);
    EXPECT_EQ(red->Rooms[0]->UnitPoint->transform().childCount(), 0);
    EXPECT_TRUE(red->Bonuses.empty());
    // Three errors from the towers, one from the bonus and one from the balloon. The slot with the
    // missing tower is reported once, with nothing further for its contents.
    ASSERT_EQ(log.Errors().size(), 5u);
    EXPECT_NE(log.Errors()[0].find("tower template with ID 9"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("Towers[0]"), std::string::npos) << log.Errors()[0];
}

TEST_F(CastleBuild, ARebuildReplacesTheOldContentAndOnlyNewUnitsAreCollected) {
    AddUnitsLogic();
    SetLevels(Layout(UnitSide::Red, {Slot({0, 0, 0}, 1, 1, 1)}), {Layout(UnitSide::Blue, {Slot({0, 0, 0}, 1, 1, 1)})});
    Build();
    GameSystem::Events().GameReady.Raise();
    // One unit from the blue group plus two from the red one.
    ASSERT_EQ(UnitsSystem::Data().Units.size(), 3u);
    Frames(1);
    Build();
    GameSystem::Events().GameReady.Raise();  // same frame: the old content is inactive
    EXPECT_EQ(UnitsSystem::Data().Units.size(), 3u);
    for (const auto& u : UnitsSystem::Data().Units) EXPECT_TRUE(u->gameObject().activeInHierarchy());
    Frames(1);
    EXPECT_EQ(Towers(blue).size(), 1u);
    EXPECT_EQ(blue->Ref->Towers->transform().childCount(), 1);
    // After the frame the old units are gone, so an entry left over from the first build would now
    // read as null.
    for (const auto& u : UnitsSystem::Data().Units) EXPECT_NE(u.get(), nullptr);
}

TEST_F(CastleBuild, WithoutARedCastleTheBlueOneIsStillBuiltAndTheLevelLoopSet) {
    SetLevels(Layout(UnitSide::Red, {}), {Layout(UnitSide::Blue, {Slot({0, 0, 0}, 1, 1, 1)})});
    levels->Levels.push_back(levels->Levels[0]);
    levels->StartLevelLoop = 2;
    LevelsSystem::Data().LevelNumber = 3;  // past the list: the second pass
    LevelsSystem::Data().LevelLoop = 0;
    // A missing red castle must not stop the build: the loop count, the blue towers and the state
    // change are all still expected.
    CastleSystem::Data().RedCastle = nullptr;
    Build();
    EXPECT_EQ(LevelsSystem::Data().LevelLoop, 2);
    EXPECT_EQ(Towers(blue).size(), 1u);
    EXPECT_EQ(level->State, LevelState::BlueMerge);
}

// A node a build places copies under is missing: the entry is skipped and logged, never put at
// the scene root (where no later build would clear it and its units would be collected again).
TEST_F(CastleBuild, EntriesWithoutTheirParentNodeAreSkippedAndLogged) {
    ErrorCapture log;
    // Index 1 holds tower 2, as the error text confirms. The tower itself is still built; only its
    // room, and with it the unit, is left out.
    castles->Towers[1]->RoomPoint = nullptr;
    red->Ref->Bonuses = nullptr;
    auto redLayout = Layout(UnitSide::Red, {Slot({0, 0, 0}, 1, 1, 1), Slot({3.5f, 0, 0}, 2, 1, 1)});
    BonusData bonus;
    bonus.BonusID = 1;
    redLayout->Bonus.push_back(bonus);
    SetLevels(redLayout, {});
    // Counted just before the build, so a higher number afterwards can only come from copies
    // placed without a parent.
    const size_t roots = world.roots().size();
    Build();
    EXPECT_EQ(world.roots().size(), roots);
    ASSERT_EQ(Towers(red).size(), 2u);
    EXPECT_EQ(red->Rooms.size(), 1u);
    EXPECT_TRUE(red->Bonuses.empty());
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("TowerRef.RoomPoint of tower 2"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[1].find("CastleRef.Bonuses"), std::string::npos) << log.Errors()[1];
    EXPECT_EQ(level->State, LevelState::BlueMerge);
}
