// The battle's heaviest frame through the game's own projectile code: both castles (400 bricks
// in 40 room triggers), 100 units ten levels deep whose aim node turns every frame, and 100 or
// 1,000 projectiles flown by BulletsFlyLogic and swept by BulletsCollisionLogic, one world frame
// with its physics step. Goals, for either count: <= 250 us median, <= 500 us p99, no heap
// allocation per frame once warm. Reports the p99 frame and allocations per frame beside the
// mean.
//
// Every projectile flies through its own side's castle, so each sweep meets bricks, rooms and
// units and classifies every hit (own bricks and units, and rooms, let an arrow pass) without
// ending the flight; a projectile that has come to the end of its run starts it again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "castle/castle_system.h"
#include "combat/aim_system.h"
#include "combat/bullets_collision_logic.h"
#include "combat/bullets_fly_logic.h"
#include "combat/bullets_system.h"
#include "core/game_system.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/register_game.h"
#include "levels/levels_system.h"

#include "bench_scene.h"
#include "counting_new.h"

using namespace engine;
using namespace game;

namespace {

// Flight parameter after which a projectile starts its run again (it crosses its castle's 24
// units of width at 1 per unit of flight parameter).
constexpr float kRunLength = 30;

class BattleScene {
public:
    explicit BattleScene(int projectiles) {
        world_.MakeCurrent();
        GameObject* systems = world_.CreateObject("Systems");
        systems->AddComponent<GameSystem>();
        systems->AddComponent<LevelsSystem>();
        systems->AddComponent<CastleSystem>();
        systems->AddComponent<BulletsSystem>();
        GameObject* logic = world_.CreateObject("Bullets");
        logic->AddComponent<BulletsFlyLogic>();
        logic->AddComponent<BulletsCollisionLogic>();
        // Two castles of 4 towers, each tower 5 rooms of 10 bricks.
        for (int side = 0; side < 2; ++side) {
            const UnitSide s = side ? UnitSide::Red : UnitSide::Blue;
            GameObject* castle = world_.CreateObject(side ? "RedCastle" : "BlueCastle");
            castle->transform().SetPosition({side ? 30.0f : -30.0f, 0, 0});
            for (int t = 0; t < 4; ++t) {
                GameObject* tower = Child(castle, "Tower", {t * 4.0f - 6, 0, 0});
                for (int r = 0; r < 5; ++r) {
                    GameObject* room = Child(tower, "Room", {0, r * 2.5f, 0});
                    auto* trigger = room->AddComponent<BoxCollider>();
                    trigger->isTrigger = true;
                    trigger->center = {0, 1.1f, 0};
                    trigger->size = {2.9f, 2.2f, 2.9f};
                    auto* ref = room->AddComponent<RoomRef>();
                    ref->Side = s;
                    ref->IsActive = true;
                    for (int b = 0; b < 10; ++b) {
                        GameObject* brick = Child(room, "Brick", {(b % 5) * 0.6f - 1.2f, (b / 5) * 1.2f, 0});
                        brick->AddComponent<BoxCollider>()->size = {0.55f, 0.5f, 1};
                        brick->AddComponent<BrickObject>()->Side = s;
                    }
                }
            }
        }
        // 100 units, half a side each, standing in their castle's rooms.
        for (int u = 0; u < 100; ++u) {
            const bool red = u % 2;
            GameObject* node = world_.CreateObject("Unit");
            node->transform().SetPosition({(red ? 30.0f : -30.0f) + (u / 2 % 10) * 1.2f - 6, 1 + (u / 20) * 2.5f, 0.8f});
            auto* unit = node->AddComponent<UnitObject>();
            unit->Side = red ? UnitSide::Red : UnitSide::Blue;
            unit->IsActive = true;
            for (int d = 0; d < 9; ++d) {
                GameObject* g = Child(node, d == 2 ? "Aim" : "Bone", {0, 0.1f, 0});
                if (d == 2) aims_.push_back(&g->transform());
                node = g;
            }
            node->AddComponent<CapsuleCollider>()->radius = 0.3f;
        }
        // The projectiles, each crossing its own castle on a shallow descending arc.
        for (int p = 0; p < projectiles; ++p) {
            const bool red = p % 2;
            GameObject* g = world_.CreateObject("Projectile");
            auto* b = g->AddComponent<BulletObject>();
            b->Side = red ? UnitSide::Red : UnitSide::Blue;
            b->IsActive = true;
            b->StartPoint = {red ? 15.0f : -45.0f, 12.5f - (p % 10) * 0.4f, (p % 5) * 0.3f - 0.6f};
            b->BallisticVector = {1, 0.15f, 0};
            b->Gravity = 0.02f;
            b->ProjectileSpeed = 25;
            b->ProjectileRadius = 0.25f;
            b->ProjectileDamage = 20;
            b->CurrentDistance = (p * 7 % 30) * 1.0f;  // spread along the run
            g->transform().SetPosition(b->StartPoint);
            bullets_.push_back(b);
            BulletsSystem::Data().Bullets.emplace_back(b);
        }
    }

    World& world() { return world_; }
    // Projectiles whose sweeps have met something (each hit was classified and let pass).
    size_t Touched() const {
        return static_cast<size_t>(std::count_if(bullets_.begin(), bullets_.end(),
                                                 [](const BulletObject* b) { return b->HitCollider.get() != nullptr; }));
    }
    const std::vector<Transform*>& aims() const { return aims_; }

    // Projectiles at the end of their run start it again; any that stopped would be a fault of
    // the scene (they meet only what lets them pass), counted for the report.
    size_t Rewind() {
        size_t stopped = 0;
        for (BulletObject* b : bullets_) {
            if (!b->IsActive) ++stopped;
            if (b->CurrentDistance > kRunLength) b->CurrentDistance = 0;
        }
        return stopped;
    }

private:
    GameObject* Child(GameObject* parent, const char* name, Vec3 local) {
        return bench::PlaceChild(world_, parent, name, local);
    }

    World world_;
    std::vector<Transform*> aims_;
    std::vector<BulletObject*> bullets_;
};

void BM_BattleFrameProjectiles(benchmark::State& state) {
    RegisterGameTypes();
    BattleScene scene(static_cast<int>(state.range(0)));
    World& world = scene.world();
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);  // warm: buffers reach their size
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    uint64_t allocs = 0;
    int64_t frame = 0;
    size_t stopped = 0;
    for (auto _ : state) {
        const uint64_t before = bench_alloc::Count();
        auto t0 = std::chrono::steady_clock::now();
        const float angle = static_cast<float>(frame % 120) * 3.0f;
        for (Transform* a : scene.aims()) a->SetLocalEulerAngles({0, angle, 0});
        world.Step(1.0 / 60);
        auto t1 = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        allocs += bench_alloc::Count() - before;
        stopped += scene.Rewind();
        ++frame;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_us"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["p99_us"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["stopped"] = static_cast<double>(stopped);
    state.counters["touched"] = static_cast<double>(scene.Touched());
}
// Argument: the number of projectiles in flight.
BENCHMARK(BM_BattleFrameProjectiles)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
