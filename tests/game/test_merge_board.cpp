// The merge board in the game scene of the default content: drags driven through input frames
// (press over a group, move, release over another tile), the operation each one performs, the
// look of the drag, the layout save, and the board's behaviour around pauses, state changes and
// tiles or groups that go away mid-drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "army/merge_animation_logic.h"
#include "army/merge_board.h"
#include "army/merge_system.h"
#include "army/ragdoll.h"
#include "castle/castle_system.h"
#include "core/game_system.h"
#include "core/store_system.h"
#include "engine/app/app.h"
#include "engine/core/json.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/register_game.h"
#include "levels/levels_system.h"
#include "services/joystick_logic.h"
#include "services/joystick_system.h"
#include "services/vibration_system.h"

using namespace game;
using engine::Vec3;

namespace {

// The six-tower castle of the last blue layout, rooms 0..5 from the front, with these groups:
// two archers (kind 1) to merge, a ballista (41), an empty room, and two groups at the end of
// the archer chain (9, which merges no further).
constexpr int kLayout[6][3] = {{1, 1, 1}, {2, 1, 1}, {3, 1, 41}, {2, 2, 0}, {5, 2, 9}, {3, 2, 9}};

// Builds the stored progress that puts the layout on the board. The castle index 99 lies past the
// list and ends at the last blue layout, and tutorial step 10 is Complete, so no tutorial is under
// way.
std::string SeededLevelRecord() {
    engine::Json towers = engine::Json::array();
    for (int i = 0; i < 6; ++i)
        towers.push_back({{"Position", {{"x", -3.5 * i}, {"y", 0}, {"z", 0}}},
                          {"TowerID", kLayout[i][0]},
                          {"RoomID", kLayout[i][1]},
                          {"UnitID", kLayout[i][2]}});
    engine::Json rec = {{"LevelNumber", 3}, {"LevelCount", 2}, {"BlueCastleIndex", 99},
                        {"BlueArcherCounter", 0}, {"BlueBallistaCounter", 0}, {"UsedUnits", engine::Json::array()},
                        {"AmountBombs", 2}, {"Towers", towers}, {"TutorStep", 10}};
    return rec.dump();
}

}  // namespace

// Runs the whole app on the default content and plays through the pointer alone. The helpers
// address rooms by their place in the castle's hierarchy, which is also their place in the stored
// tower list.
class MergeBoard : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;
    std::unique_ptr<engine::App> app;
    std::vector<std::string> events;  // merge completions and save-all requests, in order
    std::vector<VibrationEnum> pulses;

    // The order matters: types are registered before the app reads the scene, the record is stored
    // before the first frame so that the level load finds it, and the listeners come last so that
    // events of the start are not counted.
    void SetUp() override {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        engine::AppConfig cfg;
        cfg.contentDir = KF_CONTENT_DIR;
        cfg.scene = "Game";
        cfg.waitForSceneLoads = true;
        cfg.screenWidth = 540;
        cfg.screenHeight = 960;
        auto started = engine::App::Start(cfg);
        ASSERT_TRUE(started.app) << (started.errors.empty() ? "" : started.errors[0]);
        app = std::move(started.app);
        ASSERT_TRUE(app->services().prefs->Set("level_data", SeededLevelRecord()).ok);
        // Waits at most 120 frames, two seconds of game time, for the tiles. The checks after it
        // stop the test if the level never got that far.
        for (int i = 0; i < 120 && Tiles().size() < 6; ++i) Frame();
        ASSERT_EQ(State(), LevelState::BlueMerge);
        ASSERT_EQ(Tiles().size(), 6u);
        Frame(30);  // the view settles
        MergeSystem::Events().MergeComplete += [this](UnitObject* u) {
            events.push_back("MergeComplete " + std::to_string(u && u->Preset ? u->Preset->ID : -1));
        };
        StoreSystem::Events().StoreDataSave += [this] { events.push_back("save"); };
        VibrationSystem::Events().VibrationPlay += [this](VibrationEnum v) { pulses.push_back(v); };
    }

    engine::World& world() { return app->world(); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) app->Frame(kDt);
    }
    static LevelState State() { return LevelsSystem::Data().CurrentLevel->State; }
    static CastleObject& Blue() { return *CastleSystem::Data().BlueCastle; }
    std::vector<RoomRef*> Rooms() { return Blue().gameObject().GetComponentsInChildren<RoomRef>(false); }
    // Asked from the first frame on, before a blue castle exists, hence the empty list.
    std::vector<MergeObject*> Tiles() {
        return CastleSystem::Data().BlueCastle ? Blue().gameObject().GetComponentsInChildren<MergeObject>(false)
                                               : std::vector<MergeObject*>{};
    }
    // Null for an empty room, and also for the home room of a group that is being carried.
    UnitGroup* GroupIn(int room) { return GroupAt(UnitPointOf(Rooms()[room])); }
    // 0 stands for no group, as UnitID 0 does in the stored layout, so both can be compared with
    // the same numbers.
    int KindIn(int room) {
        UnitGroup* g = GroupIn(room);
        return g ? g->ID : 0;
    }
    MergeObject* TileIn(int room) { return UnitPointOf(Rooms()[room])->GetComponentInChildren<MergeObject>(); }
    // The screen point over a room's tile: the middle of its pick box.
    engine::Vec2 Over(int room) {
        const Vec3 p = UnitPointOf(Rooms()[room])->transform().position() + Vec3{0, 0.9f, 0};
        const Vec3 s = engine::Camera::Main(world())->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    // The frame after the press lets the board see it over this room. Without it a following move
    // would shift the place where the press begins.
    void Press(int room) {
        world().input().SetPointer(true, Over(room));
        Frame();
    }
    // The pointer jumps straight to the target, so tiles in between are not entered. The frames
    // give the carried group time to follow.
    void MoveTo(int room, int frames = 10) {
        world().input().MovePointer(Over(room));
        Frame(frames);
    }
    // Lets go where the pointer already is, so the drop falls on the tile hovered last.
    void Release() {
        world().input().SetPointer(false, world().input().pointerPosition());
        Frame();
    }
    void Drag(int from, int to) {
        Press(from);
        MoveTo(to);
        Release();
    }
    static int SavedKind(int room) { return LevelsSystem::Data().LevelStore.Towers.at(room).UnitID; }
    int Saves() const { return static_cast<int>(std::count(events.begin(), events.end(), "save")); }
};

// The kinds in rooms 0 to 5 go from 1 1 41 0 9 9 to 1 0 41 1 9 9, then 1 0 1 41 9 9, then 0 0 2 41
// 9 9, and stay so. Each case needs the board its predecessor left, so reordering them changes
// what they test.
TEST_F(MergeBoard, EachDropPerformsTheOperationOfWhatStandsUnderThePointer) {
    struct Case {
        const char* what;
        int from, to;
        std::map<int, int> after;  // room -> kind standing there after the drop
    };
    // The cases run one after another on the same board.
    const Case cases[] = {
        {"an archer into the empty room moves it", 1, 3, {{1, 0}, {3, 1}}},
        {"an archer onto the ballista swaps them", 3, 2, {{2, 1}, {3, 41}}},
        {"two archers of one kind merge into the next kind where the target stood", 0, 2, {{0, 0}, {2, 2}}},
        {"two groups at the end of the chain swap instead", 4, 5, {{4, 9}, {5, 9}}},
        {"a drop back on the group's own tile changes nothing", 2, 2, {{2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both groups are noted before the drag, because after a swap of two 9s the kinds look the
        // same and only the objects show that they changed places.
        UnitGroup* dragged = GroupIn(c.from);
        UnitGroup* target = GroupIn(c.to);
        Drag(c.from, c.to);
        for (auto [room, kind] : c.after) EXPECT_EQ(KindIn(room), kind) << "room " << room;
        if (c.from == 4) {  // equal kinds swapped: each in the other's room, at local zero
            EXPECT_EQ(GroupIn(5), dragged);
            EXPECT_EQ(GroupIn(4), target);
            EXPECT_TRUE(engine::Approx(dragged->transform().localPosition(), {}));
        }
        const MergeData& d = MergeSystem::Data();
        // After each drop, including one that changes nothing, the shared drag data must be empty,
        // or the next press would start from old selections.
        EXPECT_FALSE(d.SelectUnitGroup || d.OverUnitGroup || d.SelectMergeObject || d.OverMergeObject);
        EXPECT_EQ(d.MergeStatus, MergeStatus::None);
    }
    // 12 frames are 0.2 s, enough for the delayed save to reach the stored towers.
    Frame(12);
    const int want[6] = {0, 0, 2, 41, 9, 9};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(SavedKind(r), want[r]) << "stored room " << r;
}

TEST_F(MergeBoard, AMergeRegistersTheNewGroupPlaysTheEffectAndStoresTheLayoutOnce) {
    // These references turn empty when their group is destroyed, which is what the check after the
    // release relies on. Plain pointers could not show it.
    engine::Ref<UnitGroup> a = GroupIn(0);
    engine::Ref<UnitGroup> b = GroupIn(1);
    // Serves only as an address to look for in the unit list. The unit is gone after the merge, so
    // it must not be dereferenced there.
    UnitObject* gone = a->Units[0].get();
    Press(0);
    MoveTo(1);
    // Drops the pulses of the press and of the tiles entered, leaving only the merge's own.
    pulses.clear();
    Release();
    UnitGroup* made = GroupIn(1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ID, 2);
    EXPECT_EQ(events, std::vector<std::string>{"MergeComplete 2"});  // the new group's first unit, of kind 2
    EXPECT_EQ(pulses, std::vector<VibrationEnum>{VibrationEnum::HighLong});
    // Units of the merged groups must leave the shared list and those of the new group must join
    // it, or other code would go on using destroyed units.
    const auto& units = UnitsSystem::Data().Units;
    auto listed = [&](const UnitObject* u) {
        return std::count_if(units.begin(), units.end(), [&](const auto& r) { return r.get() == u; });
    };
    EXPECT_EQ(listed(gone), 0);
    EXPECT_EQ(listed(made->Units[1].get()), 1);
    EXPECT_FALSE(a || b);  // both sources are gone at the end of the frame
    EXPECT_NE(UnitPointOf(Rooms()[1])->GetComponentInChildren<engine::ParticleSystem>(), nullptr);
    Frame(12);  // past the 0.1 s wait
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(SavedKind(0), 0);
    EXPECT_EQ(SavedKind(1), 2);
    // One working list: the level record and the blue castle's preset hold the same towers, and
    // the stored record carries them.
    EXPECT_EQ(engine::Json::parse(engine::RecordToJson(*Blue().Preset))["Towers"],
              engine::Json::parse(engine::RecordToJson(LevelsSystem::Data().LevelStore))["Towers"]);
    const engine::Json stored = engine::Json::parse(*app->services().prefs->Get("level_data"));
    // The stored towers are in room order: room 1 holds the new kind 2 and room 0, where the
    // dragged group came from, is empty.
    EXPECT_EQ(stored["Towers"][1]["UnitID"], 2);
    EXPECT_EQ(stored["Towers"][0]["UnitID"], 0);
    Frame(120);  // the effect lives two seconds
    EXPECT_EQ(UnitPointOf(Rooms()[1])->GetComponentInChildren<engine::ParticleSystem>(), nullptr);
}

// Follows one drag from room 0 over three tiles, ending on the ballista, and checks pose, place
// and tile colour on the way.
TEST_F(MergeBoard, TheLiftedGroupGlidesAboveTheCastleFallingWhileTheHoveredTileShowsTheOperation) {
    UnitGroup* g = GroupIn(0);
    const Vec3 home = g->transform().position();
    const Vec3 facing = engine::Camera::Main(world())->transform().forward();
    Press(0);
    auto falling = [&](bool want) {
        for (const auto& u : g->Units) EXPECT_EQ(u->Ref->Animation->GetBool("Falling"), want);
    };
    falling(true);
    EXPECT_EQ(GroupIn(0), nullptr);  // out of its room while it flies
    const MergeSettings& colors = MergeSystem::Settings();
    // Reads the colour the tile is actually drawn with.
    auto tint = [&](int room) { return TileIn(room)->Ref->HexRenderer->DrawColor(0); };
    const struct {
        int room;
        engine::Color want;
    } hover[] = {{3, colors.ColorMove}, {1, colors.ColorMerge}, {2, colors.ColorMove}};
    // 60 frames are one second, long enough for the glide to settle within the 0.05 allowed below.
    for (const auto& h : hover) {
        MoveTo(h.room, 60);
        EXPECT_EQ(tint(h.room), h.want) << "room " << h.room;
        // In the plane through its room facing the camera, lifted above the pointer's point.
        EXPECT_NEAR(engine::Dot(g->transform().position() - home - Vec3{0, MergeAnimationLogic::kFlyLift, 0}, facing),
                    0.0f, 0.05f);
    }
    EXPECT_EQ(tint(3), colors.ColorOff);  // left behind
    // The pointer was last over room 2, so its ballista goes to room 0 and the archers take its
    // place.
    Release();
    EXPECT_EQ(KindIn(0), 41) << "swapped with the ballista";
    EXPECT_EQ(GroupIn(2), g);
    EXPECT_TRUE(engine::Approx(g->transform().localPosition(), {}));
    falling(false);
    // The tile drops its hover colour on the frame after the release, not during it.
    Frame();
    EXPECT_EQ(tint(2), colors.ColorOff);
}

// Shows that the tile and the group are selected separately: a press on an empty room selects the
// tile, and the drag that follows moves and saves nothing.
TEST_F(MergeBoard, PressesGiveAShortPulseAndAPressOnAnEmptyRoomSelectsNothing) {
    Press(3);
    EXPECT_EQ(pulses, std::vector<VibrationEnum>{VibrationEnum::NormalShort});
    EXPECT_FALSE(MergeSystem::Data().SelectUnitGroup);
    EXPECT_EQ(MergeSystem::Data().SelectMergeObject.get(), TileIn(3));
    MoveTo(0);
    Release();
    EXPECT_EQ(KindIn(0), 1);
    Frame(12);
    EXPECT_EQ(Saves(), 0);
    pulses.clear();
    Press(0);
    MoveTo(1, 3);
    MoveTo(3, 3);
    MoveTo(1, 3);
    // The five are the press, the entry of tile 0, and then tiles 1, 3 and 1 again. Coming back to
    // a tile counts as a new entry.
    EXPECT_EQ(pulses.size(), 5u) << "the press and one per tile entry, its own tile's first";
    Release();
}

TEST_F(MergeBoard, APressThatBeginsOverTheInterfaceLiftsNothing) {
    // The joystick reports a press over a buy or start button standing over room 0.
    if (auto* joystick = world().FindObjectOfType<JoystickLogic>()) joystick->enabled = false;
    // The joystick logic was switched off just before, so the flag keeps this value through the
    // frame of the press.
    JoystickSystem::Data().IsOverUI = true;
    Press(0);
    // Cleared while the pointer is still down: what counts is where the press began, so dragging
    // on over the board must not lift the group later.
    JoystickSystem::Data().IsOverUI = false;
    EXPECT_FALSE(MergeSystem::Data().SelectUnitGroup);
    MoveTo(3);
    Release();
    EXPECT_EQ(KindIn(0), 1);
    EXPECT_EQ(KindIn(3), 0);
}

// The lifted group is out of its room, yet a save at that moment must still store it there, or a
// reload would lose it.
TEST_F(MergeBoard, ALayoutSavedWhileAGroupIsLiftedCountsItAtHome) {
    Press(0);
    MoveTo(3, 2);
    ASSERT_EQ(GroupIn(0), nullptr);
    MergeSystem::Events().SaveBlueCastle.Raise();  // a buy's save, due while the group flies
    Frame(10);
    EXPECT_EQ(SavedKind(0), 1);
    // Room 0 looks empty too but stays reserved for the group in flight. The -1 would mean that
    // nobody answered, as distinct from 0 free rooms.
    EXPECT_EQ(UnitsSystem::Events().GetFreeTowers.Raise().value_or(-1), 1) << "only room 3 is free";
    Release();
}

TEST_F(MergeBoard, TheReleasePutsBackTheGroupItLifted) {
    UnitGroup* lifted = GroupIn(0);
    UnitGroup* other = GroupIn(2);
    Press(0);
    MoveTo(5, 2);
    // The board must remember which group it lifted. If it trusted the shared selection, it would
    // put back the wrong group and leave the lifted one in the air.
    MergeSystem::Data().SelectUnitGroup = other;  // the selection changed under the drag
    MergeSystem::Data().MergeStatus = MergeStatus::None;
    Release();
    EXPECT_EQ(GroupIn(0), lifted);
    EXPECT_TRUE(engine::Approx(lifted->transform().localPosition(), {}));
    EXPECT_EQ(GroupIn(2), other);
}

// Both cases run on the same board, so the second also relies on the first having put the group
// back in room 0.
TEST_F(MergeBoard, APauseOrTheEndOfTheMergePhaseSendsTheLiftedGroupHomeAndEndsTheDrag) {
    struct Case {
        const char* what;
        void (*stop)();
        void (*resume)();
    };
    const Case cases[] = {
        {"pause", [] { GameSystem::Data().GamePause = true; }, [] { GameSystem::Data().GamePause = false; }},
        {"state", [] { LevelsSystem::Data().CurrentLevel->State = LevelState::BlueShowRedCastle; },
         [] { LevelsSystem::Data().CurrentLevel->State = LevelState::BlueMerge; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitGroup* g = GroupIn(0);
        Press(0);
        MoveTo(3, 5);
        c.stop();
        // The pointer is up before play resumes, so a drag still open after the interruption could
        // not be ended by a release.
        world().input().SetPointer(false, Over(3));  // the release is never seen by the board
        Frame();
        EXPECT_EQ(GroupIn(0), g);
        EXPECT_FALSE(g->Units[0]->Ref->Animation->GetBool("Falling"));
        EXPECT_FALSE(MergeSystem::Data().SelectUnitGroup);
        c.resume();
        Frame(5);
        EXPECT_EQ(GroupIn(0), g) << "not lifted again without a press";
        EXPECT_EQ(KindIn(3), 0);
    }
}

// The tile goes after the hover has set the status to Move and before the release is handled, so
// the drop must look at the tile again and not trust that status.
TEST_F(MergeBoard, AHoveredTileThatIsGoneCountsAsNoOperation) {
    Press(0);
    MoveTo(3);
    ASSERT_EQ(MergeSystem::Data().MergeStatus, MergeStatus::Move);
    world().DestroyImmediate(&TileIn(3)->gameObject());
    Release();
    EXPECT_EQ(KindIn(0), 1);
    EXPECT_EQ(KindIn(3), 0);
    // Long enough for a delayed save to show up, so a count of 0 means that none was asked for.
    Frame(12);
    EXPECT_EQ(Saves(), 0);
    EXPECT_EQ(Tiles().size(), 6u) << "the lost tile is dropped from the board's list and made again";
}

// The tiles exist only for the merge phase: leaving the state removes them and entering it again
// makes a full set.
TEST_F(MergeBoard, TheTilesLeaveWithTheBattleAndComeBackWithTheNextMergePhase) {
    LevelsSystem::Data().CurrentLevel->State = LevelState::BlueAimReady;
    Frame(2);
    EXPECT_TRUE(Tiles().empty());
    LevelsSystem::Data().CurrentLevel->State = LevelState::BlueMerge;
    Frame();
    EXPECT_EQ(Tiles().size(), 6u);
}

TEST_F(MergeBoard, ARoomIsFreeWhenNoGroupStandsInItWithOrWithoutTiles) {
    GameSystem::Data().GamePause = true;  // the board stays away: no tiles are made again
    LevelsSystem::Events().LevelRestart.Raise();
    Frame();
    ASSERT_TRUE(Tiles().empty());
    // With no tiles on the board, free rooms have to be found by looking for groups.
    EXPECT_EQ(UnitsSystem::Events().GetFreeTowers.Raise().value_or(-1), 1);
    UnitsSystem::Events().AddNewUnit.Raise(41);
    EXPECT_EQ(KindIn(3), 41) << "into the one empty room, not beside the archer of room 0";
    EXPECT_EQ(UnitsSystem::Events().GetFreeTowers.Raise().value_or(-1), 0);
    // No room is free by now, so this second unit must not be put on top of another group.
    UnitsSystem::Events().AddNewUnit.Raise(41);
    // Tiles would be children of the unit point as well. As there are none, more than one child
    // would mean two groups in one room.
    for (int r = 0; r < 6; ++r) EXPECT_LE(UnitPointOf(Rooms()[r])->transform().childCount(), 1) << "room " << r;
}

TEST_F(MergeBoard, AGroupDraggedOverTheRoomsMovesNoPieceOfTheCastle) {
    // The castle's loose pieces: every simulated body that is not part of a unit.
    std::vector<std::pair<engine::Rigidbody*, Vec3>> pieces;
    // Units are left out because they are meant to move, and kinematic bodies because physics
    // cannot push them.
    for (engine::Rigidbody* b : Blue().gameObject().GetComponentsInChildren<engine::Rigidbody>(false))
        if (!b->isKinematic && !b->gameObject().GetComponentInParent<UnitGroup>())
            pieces.emplace_back(b, b->transform().position());
    ASSERT_FALSE(pieces.empty()) << "the fixture castle has loose pieces to knock";
    UnitGroup* g = GroupIn(4);
    Press(4);
    // Passes over the front rooms and back, 40 frames at each, so that the carried group has time
    // to touch whatever stands there. It ends on room 3, the empty one, so the drop is a plain
    // move.
    for (int room : {3, 2, 1, 0, 1, 2, 3}) MoveTo(room, 40);
    Release();
    ASSERT_EQ(GroupIn(3), g);
    // One more second, so that a piece knocked loose has time to move measurably.
    Frame(60);
    for (const auto& [body, at] : pieces)
        EXPECT_LT((body->transform().position() - at).Length(), 0.05f) << body->gameObject().Path();
    // The units' main collider must not push pieces while carried, but has to be solid again after
    // the drop.
    const auto* main = g->Units[0]->Ref->Ragdoll->MainCollider.get();
    EXPECT_FALSE(main->isTrigger) << "solid again once it stands in a room";
}

// The drag plane faces the camera, so the pointer low on the screen meets it under the ground;
// a group that followed it there would have its units count as fallen off the level, and be put
// back dead (a battle started with such an army is lost on its first frame).
TEST_F(MergeBoard, AGroupDraggedLowOnTheScreenStaysAboveTheGroundAndComesBackAlive) {
    const struct {
        const char* what;
        engine::Vec2 at;
        bool secondPress;  // the low point is a second press during the drag
    } cases[] = {
        {"released at the low left", {113, 45}, false},
        {"released at the bottom middle", {270, 2}, false},
        {"released at the low right", {530, 20}, false},
        {"a second press at the low left", {113, 45}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UnitGroup* g = GroupIn(0);
        Press(0);
        if (c.secondPress) world().input().SetPointer(true, c.at);
        else world().input().MovePointer(c.at);
        float lowest = 1e9f;
        for (int i = 0; i < 60; ++i) {
            Frame();
            for (const auto& u : g->Units) lowest = std::min(lowest, u->transform().position().y);
        }
        EXPECT_GT(lowest, 0.0f) << "every unit above the ground while the group flies";
        Release();
        EXPECT_EQ(GroupIn(0), g);
        for (const auto& u : g->Units) EXPECT_TRUE(u->IsActive) << u->gameObject().name;
        Frame(5);
        for (const auto& u : g->Units) EXPECT_TRUE(u->IsActive) << u->gameObject().name << " after the release";
    }
}
