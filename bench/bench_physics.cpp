// Physics query and step costs in a castle-sized world: 400 colliders in a hierarchy like the
// game's (castle / tower / room / brick), swept by projectile-sized spheres.
//
// The goal for BM_SphereSweeps100 is 100 sweeps in <= 100 us (release build). Every query first
// checks the scene for moved objects, which costs time in proportion to the tracked objects;
// BM_QuerySyncOnly measures that part alone (a ray that can reach nothing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

#include "bench_scene.h"
#include "counting_new.h"

using namespace engine;

namespace {

struct Sweep {
    Vec3 origin, dir;
    float radius, distance;
};

class CastleScene {
public:
    CastleScene() {
        // Two castles of 4 towers, each tower 5 rooms of 10 bricks: 400 box colliders.
        for (int side = 0; side < 2; ++side) {
            GameObject* castle = world_.CreateObject(side ? "RedCastle" : "BlueCastle");
            castle->transform().SetPosition({side ? 30.0f : -30.0f, 0, 0});
            for (int t = 0; t < 4; ++t) {
                GameObject* tower = Child(castle, "Tower", {t * 4.0f - 6, 0, 0});
                for (int r = 0; r < 5; ++r) {
                    GameObject* room = Child(tower, "Room", {0, r * 2.5f, 0});
                    for (int b = 0; b < 10; ++b) {
                        GameObject* brick = Child(room, "Brick", {(b % 5) * 0.6f - 1.2f, (b / 5) * 1.2f, 0});
                        brick->AddComponent<BoxCollider>()->size = {0.55f, 0.5f, 1};
                    }
                }
            }
        }
        physics().SyncTransforms();
        world_.Step(1.0 / 60.0);
    }

    PhysicsModule& physics() { return world_.Module<PhysicsModule>(); }
    World& world() { return world_; }

    // Projectile-like sweeps through and around the castles, seeded.
    std::vector<Sweep> Sweeps(int n, float distance) {
        std::vector<Sweep> out;
        uint32_t s = 7;
        auto rnd = [&](float a, float b) {
            s = s * 1664525u + 1013904223u;
            return a + (b - a) * static_cast<float>(s >> 8) / static_cast<float>(1 << 24);
        };
        for (int i = 0; i < n; ++i) {
            Vec3 o{rnd(-40, 40), rnd(0, 14), rnd(-1.5f, 1.5f)};
            Vec3 d = Vec3{rnd(-1, 1), rnd(-1, 0.5f), rnd(-0.1f, 0.1f)}.Normalized();
            out.push_back({o, d, rnd(0.1f, 0.25f), distance});
        }
        return out;
    }

private:
    GameObject* Child(GameObject* parent, const char* name, Vec3 local) {
        return bench::PlaceChild(world_, parent, name, local);
    }
    World world_;
};

// `moveEvery` > 0: a brick is nudged before every that many sweeps, as hits knock bricks loose
// between the sweeps of one pass.
void RunSweeps(benchmark::State& state, float distance, int moveEvery = 0) {
    CastleScene scene;
    auto sweeps = scene.Sweeps(100, distance);
    auto bricks = scene.world().FindObjectsOfType<BoxCollider>();
    size_t hits = 0, moved = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < sweeps.size(); ++i) {
            if (moveEvery > 0 && i % moveEvery == 0) {
                // Out and back again, so the scene stays the same from one run to the next.
                Transform& t = bricks[(moved / 2) % bricks.size()]->transform();
                t.SetLocalPosition(t.localPosition() + Vec3{0, 0, (moved % 2) ? -0.01f : 0.01f});
                ++moved;
            }
            const Sweep& s = sweeps[i];
            auto h = scene.physics().SphereCastAll(s.origin, s.radius, s.dir, s.distance);
            hits += h.size();
            benchmark::DoNotOptimize(h.data());
        }
    }
    state.counters["hits_per_100"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
}

// Sweeps of twice a projectile's step, as the bullet collision pass casts them.
void BM_SphereSweeps100(benchmark::State& state) { RunSweeps(state, 0.4f); }
BENCHMARK(BM_SphereSweeps100)->Unit(benchmark::kMicrosecond);

void BM_SphereSweeps100MovingABrickEvery10(benchmark::State& state) { RunSweeps(state, 0.4f, 10); }
BENCHMARK(BM_SphereSweeps100MovingABrickEvery10)->Unit(benchmark::kMicrosecond);

void BM_SphereSweeps100Long(benchmark::State& state) { RunSweeps(state, 10.0f); }
BENCHMARK(BM_SphereSweeps100Long)->Unit(benchmark::kMicrosecond);

void BM_Raycasts100(benchmark::State& state) {
    CastleScene scene;
    auto sweeps = scene.Sweeps(100, 100);
    for (auto _ : state)
        for (const Sweep& s : sweeps) {
            auto h = scene.physics().RaycastAll(s.origin, s.dir, s.distance);
            benchmark::DoNotOptimize(h.data());
        }
}
BENCHMARK(BM_Raycasts100)->Unit(benchmark::kMicrosecond);

// The moved-object check every query starts with, alone (100 queries).
void BM_QuerySyncOnly100(benchmark::State& state) {
    CastleScene scene;
    for (auto _ : state)
        for (int i = 0; i < 100; ++i) {
            auto h = scene.physics().RaycastAll({0, 100, 0}, {0, 1, 0}, 1);
            benchmark::DoNotOptimize(h.data());
        }
}
BENCHMARK(BM_QuerySyncOnly100)->Unit(benchmark::kMicrosecond);

// One fixed step with 40 bricks knocked loose and falling.
void BM_StepWithLooseBricks(benchmark::State& state) {
    CastleScene scene;
    int n = 0;
    for (auto* c : scene.world().FindObjectsOfType<BoxCollider>()) {
        if (n++ % 10) continue;
        auto* rb = c->gameObject().AddComponent<Rigidbody>();
        rb->AddExplosionForce(300, c->transform().position() + Vec3{0.5f, -0.5f, 0}, 2);
    }
    for (auto _ : state) scene.physics().PhysicsStep(PhysicsModule::kFixedStep);
}
BENCHMARK(BM_StepWithLooseBricks)->Unit(benchmark::kMicrosecond);

// The battle's worst frame: both castles, 100 units each ten levels deep whose aim (a turning
// node near the top of the unit) changes every frame, and 100 projectiles that each move and
// then sweep their step once; one world frame with its physics step. Reports the p99 frame as
// well as the mean, and heap allocations per frame.
void BM_BattleFrame(benchmark::State& state) {
    CastleScene scene;
    World& world = scene.world();
    std::vector<Transform*> aims;
    for (int u = 0; u < 100; ++u) {
        GameObject* node = world.CreateObject("Unit");
        node->transform().SetPosition({(u % 20) * 2.0f - 20, 1 + (u / 20) * 2.5f, 2});
        for (int d = 0; d < 9; ++d) {
            GameObject* g = world.CreateObject(d == 2 ? "Aim" : "Bone");
            g->transform().SetParent(&node->transform(), false);
            g->transform().SetLocalPosition({0, 0.1f, 0});
            if (d == 2) aims.push_back(&g->transform());
            node = g;
        }
        node->AddComponent<CapsuleCollider>()->radius = 0.3f;
    }
    std::vector<Transform*> shots;
    for (int p = 0; p < 100; ++p) {
        GameObject* g = world.CreateObject("Projectile");
        g->transform().SetPosition({-40.0f + p * 0.8f, 12, 0});
        shots.push_back(&g->transform());
    }
    world.Step(1.0 / 60);
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));  // not counted as the frame's own
    std::vector<RaycastHit> found;  // kept across frames, as the projectile pass keeps its buffer
    uint64_t allocs = 0;
    int64_t frame = 0;
    size_t hits = 0;
    for (auto _ : state) {
        const uint64_t before = bench_alloc::Count();
        auto t0 = std::chrono::steady_clock::now();
        const float angle = static_cast<float>(frame % 120) * 3.0f;
        for (Transform* a : aims) a->SetLocalEulerAngles({0, angle, 0});
        for (size_t p = 0; p < shots.size(); ++p) {
            Transform& t = *shots[p];
            // Over the castles and back: a step of 0.2 along a slow arc.
            Vec3 at = t.position();
            Vec3 step{frame % 400 < 200 ? 0.2f : -0.2f, (frame % 100 < 50 ? -0.02f : 0.02f), 0};
            t.SetPosition(at + step);
            hits += scene.physics().SphereCastAll(at, 0.15f, step.Normalized(), 0.2f, found);
            benchmark::DoNotOptimize(found.data());
        }
        world.Step(1.0 / 60);
        auto t1 = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        allocs += bench_alloc::Count() - before;
        ++frame;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["p99_us"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
