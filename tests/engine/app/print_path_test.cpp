// `print` paths on a tiny world: where a path starts, how it walks, and how it fails.
#include <gtest/gtest.h>

#include "engine/app/print_path.h"
#include "engine/core/world.h"
#include "engine/core/type_record.h"

namespace pp_test {
using namespace engine;

// Builds a small object tree and a global record, then resolves text paths against them as values,
// points and objects. A path starts at the first live component of a type or at a registered
// record, and steps through described fields, list entries and references. The fixture rebuilds
// the tree and resets the record for each test, giving each component a different Money so that a
// wrong starting point shows in the value. Failed paths are checked by their error text.
struct Room {
    KF_RECORD(Room)
    Vec3 UnitPoint;
    int ID = 0;
};
BOOST_DESCRIBE_STRUCT(Room, (), (UnitPoint, ID))

enum class Stage { None = 0, Merge = 2, Battle = 5 };

// Offers one field for each kind of step: a plain value, a list of records, a reference to an
// object and a reference to another component.
class Keeper : public Component {
    KF_COMPONENT(Keeper)
    int Money = 0;
    std::vector<Room> Rooms;
    Ref<GameObject> Target;
    Ref<Keeper> Peer;
};
BOOST_DESCRIBE_STRUCT(Keeper, (), (Money, Rooms, Target, Peer))

struct LevelRecord {
    KF_RECORD(LevelRecord)
    int Number = 1;
    // Stage has gaps in its numbering so that value and position differ: Battle is the third name
    // but must print as 5.
    Stage State = Stage::None;
};
BOOST_DESCRIBE_STRUCT(LevelRecord, (), (Number, State))

LevelRecord g_level;

class PrintPath : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterType<Keeper>();
        // The root is a function returning the record's address, so what a test assigns to g_level
        // is seen by the next path resolved.
        RegisterRecordRoot("LevelRecord", [] { return &g_level; });
    }
    void SetUp() override {
        // Hierarchy order: Hidden (inactive, has a Keeper), then Root/Child/Deep (Keeper), then Late.
        GameObject* hidden = world.CreateObject("Hidden");
        // Created first and then switched off: if inactive objects were not skipped, Keeper.Money
        // would give -1 instead of 250.
        hidden->AddComponent<Keeper>()->Money = -1;
        hidden->SetActive(false);
        root = world.CreateObject("Root");
        GameObject* child = world.CreateObject("Child");
        child->transform().SetParent(&root->transform(), false);
        // Root is not moved, so this local position is also the one expected for
        // Keeper.Target.position.
        child->transform().SetLocalPosition({1, 2, 3});
        deep = world.CreateObject("Deep");
        deep->transform().SetParent(&child->transform(), false);
        first = deep->AddComponent<Keeper>();
        first->Money = 250;
        // Each entry is the point and then the ID. 0.5 is exact in binary, so the printed number
        // can be compared for equality.
        first->Rooms = {{{0.5f, 1, 0}, 7}, {{2, 0, 0}, 9}};
        first->Target.Reset(child);
        GameObject* late = world.CreateObject("Late");
        Keeper* second = late->AddComponent<Keeper>();
        second->Money = 99;
        first->Peer.Reset(second);
        // The record is a global and outlives the fixture, so values set by an earlier test are
        // cleared here.
        g_level = {};
    }
    World world;
    GameObject* root = nullptr;
    GameObject* deep = nullptr;
    Keeper* first = nullptr;
};

TEST_F(PrintPath, WalksFromTheFirstLiveComponentOrARecordRoot) {
    g_level.Number = 4;
    g_level.State = Stage::Battle;
    const std::pair<const char*, Json> cases[] = {
        {"Keeper.Money", 250},  // the inactive Hidden keeper is skipped; Late comes after Root
        {"Keeper.Rooms[1].ID", 9},
        {"Keeper.Rooms.Count", 2},
        {"Keeper.Rooms[0].UnitPoint", Json{{"x", 0.5}, {"y", 1.0}, {"z", 0.0}}},
        {"Keeper.Rooms[0]", Json{{"UnitPoint", {{"x", 0.5}, {"y", 1.0}, {"z", 0.0}}}, {"ID", 7}}},
        {"Keeper.Target", Json{{"type", "GameObject"}, {"path", "Root/Child"}}},
        {"Keeper.Target.position", Json{{"x", 1.0}, {"y", 2.0}, {"z", 3.0}}},
        {"Keeper.Peer", Json{{"type", "Keeper"}, {"path", "Late"}}},
        {"Keeper.Peer.Money", 99},
        {"Keeper.name", "Deep"},
        {"Keeper.path", "Root/Child/Deep"},
        {"Keeper.active", true},
        {"LevelRecord.Number", 4},
        {"LevelRecord.State", 5},  // enumerations print as their integer values
        {"LevelRecord", Json{{"Number", 4}, {"State", 5}}},
    };
    for (const auto& [path, want] : cases) {
        SCOPED_TRACE(path);
        PathValue v = ResolvePath(world, path);
        // Fatal, because the value means nothing after a failure; the rows after the failing one
        // are then not run.
        ASSERT_TRUE(v.ok) << v.error;
        EXPECT_EQ(v.value, want);
    }
}

TEST_F(PrintPath, BadPathsAreErrorsThatNameThePath) {
    const std::pair<const char*, const char*> cases[] = {
        {"Keeper.Nope", "'Keeper.Nope': no field 'Nope'"},
        {"Keeper.Rooms[5].ID", "'Keeper.Rooms[5].ID': index 5 out of range (size 2)"},
        {"Keeper.Rooms.ID", "'Keeper.Rooms.ID': expected an index into a list"},
        {"Keeper.Money.Cents", "'Keeper.Money.Cents': cannot walk into a plain value"},
        {"Nobody.Money", "'Nobody.Money': unknown root 'Nobody' (not a component type or a record)"},
        {"Keeper..Money", "bad path 'Keeper..Money'"},
        {"LevelRecord.Missing", "'LevelRecord.Missing': no field 'Missing'"},
    };
    for (const auto& [path, msg] : cases) {
        SCOPED_TRACE(path);
        PathValue v = ResolvePath(world, path);
        EXPECT_FALSE(v.ok);
        // The message must begin with this text but may continue after it.
        EXPECT_EQ(v.error.rfind(msg, 0), 0u) << v.error;
    }
}

TEST_F(PrintPath, AComponentTypeWithNoLiveInstanceSaysSo) {
    // Switching off Root also takes Deep out, since an object is live only while its ancestors
    // are. With Late off below and Hidden off from the start, no Keeper is left, which is reported
    // differently from an unknown type.
    root->SetActive(false);
    world.FindByPath("Late")->SetActive(false);
    PathValue v = ResolvePath(world, "Keeper.Money");
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.error, "'Keeper.Money': no live Keeper in the scene");
}

TEST_F(PrintPath, DestroyedReferenceTargetsReadAsEmpty) {
    // Destroyed at once, so the reference is already empty on the next line. Reading the empty
    // reference gives null, while stepping through it is an error.
    world.DestroyImmediate(world.FindByPath("Late"));
    EXPECT_EQ(ResolvePath(world, "Keeper.Peer").value, Json(nullptr));
    PathValue v = ResolvePath(world, "Keeper.Peer.Money");
    EXPECT_FALSE(v.ok);
    EXPECT_NE(v.error.find("reference is empty"), std::string::npos);
}

TEST_F(PrintPath, PointsAndObjectsForPointerCommands) {
    PathPoint p = ResolvePathPoint(world, "Keeper.Rooms[1].UnitPoint");
    ASSERT_TRUE(p.ok) << p.error;
    // A plain vector gives a position with no object behind it; the object reference below gives
    // both, with the point taken from Child at {1, 2, 3}.
    EXPECT_EQ(p.object, nullptr);
    EXPECT_EQ(p.point.x, 2.0f);

    p = ResolvePathPoint(world, "Keeper.Target");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.object, world.FindByPath("Root/Child"));
    EXPECT_EQ(p.point.z, 3.0f);

    // A component resolves to the object that carries it, here Deep. A number belongs to no object
    // of its own, so Keeper.Money yields null and an error.
    PathObject o = ResolvePathObject(world, "Keeper");
    EXPECT_EQ(o.object, deep);
    o = ResolvePathObject(world, "Keeper.Money");
    EXPECT_EQ(o.object, nullptr);
    EXPECT_NE(o.error.find("does not name a scene object"), std::string::npos);
}

}  // namespace pp_test

// The type records of this file's own components.
KF_TYPE(pp_test::Keeper)
