// Physics query and step costs in a castle-sized world: 400 colliders in a hierarchy like the
// game's (castle / tower / room / brick), swept by projectile-sized spheres.
//
// The goal for BM_SphereSweeps100 is 100 sweeps in <= 100 us (release build). Every query first
// checks the scene for moved objects, which costs time in proportion to the tracked objects;
// BM_QuerySyncOnly measures that part alone (a ray that can reach nothing).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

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
        GameObject* g = world_.CreateObject(name);
        g->transform().SetParent(&parent->transform(), false);
        g->transform().SetLocalPosition(local);
        return g;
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

}  // namespace

BENCHMARK_MAIN();
