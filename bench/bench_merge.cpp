// One merge-board frame with a drag in progress: a blue castle of 20 rooms, each with its tile
// and a group, the three merge components, the rig's camera, and the pointer held over a lifted
// group gliding from room to room (a new tile entered every few frames, the status evaluated
// and the tile tinted). The figure is the whole world step of that frame (the board's ray casts
// included). Heap allocations per frame are counted by a global operator new and reported as
// the counter allocs/frame once the drag is warm.
#include <benchmark/benchmark.h>

#include "army/merge_animation_logic.h"
#include "army/merge_logic.h"
#include "army/merge_select_logic.h"
#include "army/merge_system.h"
#include "castle/castle_system.h"
#include "core/game_system.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "levels/levels_system.h"
#include "services/camera_system.h"
#include "services/joystick_system.h"
#include "services/vibration_system.h"

#include "counting_new.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kRooms = 20;

struct Board {
    engine::World world;
    engine::Camera* camera = nullptr;
    std::vector<GameObject*> points;

    GameObject* Child(GameObject* parent, const char* name, Vec3 pos = {}) {
        GameObject* g = world.CreateObject(name);
        if (parent) g->transform().SetParent(&parent->transform(), false);
        g->transform().SetLocalPosition(pos);
        return g;
    }

    Board() {
        world.MakeCurrent();
        world.Module<engine::PhysicsModule>();
        world.input().SetScreenSize(1080, 1920);
        GameObject* templates = Child(nullptr, "Templates");
        templates->SetActive(false);

        // The tile template: a hexagon renderer and the pick box on its root.
        GameObject* tile = Child(templates, "Tile");
        auto* tileObj = tile->AddComponent<game::MergeObject>();
        auto* tileRef = tile->AddComponent<game::MergeRef>();
        tileObj->Ref = tileRef;
        auto* box = tile->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->center = {0, 0.9f, 0};
        box->size = {2.6f, 1.8f, 2.6f};
        GameObject* hex = Child(tile, "Hex");
        hex->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::CreatePrimitive("hexagon", {2.4f, 0.06f, 2.4f});
        tileRef->Hex = hex;
        tileRef->HexRenderer = hex->AddComponent<engine::MeshRenderer>();
        tileRef->HexRenderer->materials = {std::make_shared<engine::Material>()};

        // A group of kind 1 with one unit (animator with "Falling", a capsule collider).
        GameObject* group = Child(templates, "Group");
        auto* g = group->AddComponent<game::UnitGroup>();
        g->ID = 1;
        g->MergeID = 2;
        GameObject* unit = Child(group, "Unit");
        auto* u = unit->AddComponent<game::UnitObject>();
        auto* ur = unit->AddComponent<game::UnitRef>();
        auto* anim = unit->AddComponent<engine::Animator>();
        anim->bools = {"Battle", "Falling"};
        ur->Animation = anim;
        u->Ref = ur;
        unit->AddComponent<engine::CapsuleCollider>();
        g->Units.emplace_back(u);

        GameObject* systems = Child(nullptr, "Systems");
        systems->AddComponent<game::GameSystem>();
        systems->AddComponent<game::LevelsSystem>();
        systems->AddComponent<game::UnitsSystem>();
        auto* castleSys = systems->AddComponent<game::CastleSystem>();
        castleSys->settings = std::make_shared<game::CastleSettings>();
        auto* merge = systems->AddComponent<game::MergeSystem>();
        merge->settings = std::make_shared<game::MergeSettings>();
        merge->settings->MergeObject = tileObj;
        merge->settings->ColorMove = {0.3f, 0.9f, 0.4f, 0.8f};
        systems->AddComponent<game::CameraSystem>();
        systems->AddComponent<game::JoystickSystem>();
        systems->AddComponent<game::VibrationSystem>();

        auto* level = Child(nullptr, "Level")->AddComponent<game::LevelObject>();
        level->State = game::LevelState::BlueMerge;
        game::LevelsSystem::Data().CurrentLevel = level;

        GameObject* castle = Child(nullptr, "BlueCastle", {-18, 0, 0});
        auto* cref = castle->AddComponent<game::CastleRef>();
        cref->Towers = Child(castle, "Towers");
        auto* co = castle->AddComponent<game::CastleObject>();
        co->Ref = cref;
        co->Preset = std::make_shared<game::CastlePreset>();
        game::CastleSystem::Data().BlueCastle = co;
        for (int i = 0; i < kRooms; ++i) {
            // Two rows of ten towers, as a castle far larger than any authored one.
            GameObject* tower = Child(cref->Towers.get(), "Tower", {-3.5f * (i % 10), 4.0f + 5.0f * (i / 10), 0});
            tower->AddComponent<game::TowerRef>()->ID = 1;
            GameObject* room = Child(tower, "Room");
            auto* rr = room->AddComponent<game::RoomRef>();
            rr->ID = 1;
            GameObject* point = Child(room, "UnitPoint", {0, 0.2f, 0});
            rr->UnitPoint = point;
            world.Instantiate(*group, &point->transform());
            points.push_back(point);
        }

        GameObject* rig = Child(nullptr, "Rig", {-34, 8, -40});
        auto* rigObj = rig->AddComponent<game::CameraObject>();
        auto* rigRef = rig->AddComponent<game::CameraRef>();
        camera = Child(rig, "Camera")->AddComponent<engine::Camera>();
        rigRef->camera = camera;
        rigObj->Ref = rigRef;
        game::CameraSystem::Data().CameraObject = rigObj;

        GameObject* logic = Child(nullptr, "MergeLogic");
        logic->AddComponent<game::MergeSelectLogic>();
        logic->AddComponent<game::MergeAnimationLogic>();
        logic->AddComponent<game::MergeLogic>();
        world.Step(1.0 / 60);  // the tiles are made
    }

    engine::Vec2 Over(int room) {
        const Vec3 s = camera->WorldToScreenPoint(points[room]->transform().position() + Vec3{0, 0.9f, 0});
        return {s.x, s.y};
    }
};

}  // namespace

static void BM_MergeBoardDragFrame(benchmark::State& state) {
    Board board;
    board.world.input().SetPointer(true, board.Over(0));
    board.world.Step(1.0 / 60);
    int frame = 0;
    auto step = [&] {
        // A new room every four frames, sliding across it in between.
        const int room = 1 + (frame / 4) % (kRooms - 1);
        const engine::Vec2 p = board.Over(room) + engine::Vec2{static_cast<float>(frame % 4) * 3, 0};
        board.world.input().MovePointer(p);
        board.world.Step(1.0 / 60);
        ++frame;
    };
    for (int i = 0; i < 200; ++i) step();  // warm: every tile entered and tinted once
    const uint64_t before = bench_alloc::Count();
    for (auto _ : state) step();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(state.iterations()));
    if (!game::MergeSystem::Data().LiftedGroup) state.SkipWithError("no group was lifted");
}
BENCHMARK(BM_MergeBoardDragFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
