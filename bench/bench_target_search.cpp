// Target search per aim change: 50 red units spread over the red castle's towers and 50 blue
// attackers, the aim turning by whole degrees as a drag does. BM_TargetSearch is the search
// itself (range, arc sampling, every unit's closest approach, the marking); BM_AimChange adds
// the dealing of targets and every attacker's launch vector, all that one aim change costs.
// Heap allocations per aim change are reported as allocs/op once warm.
#include <benchmark/benchmark.h>

#include "castle/castle_system.h"
#include "combat/aim_calculate_targets_logic.h"
#include "combat/aim_math.h"
#include "combat/aim_system.h"
#include "combat/weapons_system.h"
#include "engine/core/world.h"
#include "counting_new.h"
#include "levels/levels_system.h"

namespace {
using engine::GameObject;
using engine::Vec3;

struct Battle {
    engine::World world;
    game::AimObject* aim = nullptr;
    game::AimCalculateTargetsLogic* search = nullptr;
    engine::AssetPtr<game::WeaponPreset> bow = std::make_shared<game::WeaponPreset>();

    GameObject* Child(GameObject* parent, const char* name, Vec3 pos = {}) {
        GameObject* g = world.CreateObject(name);
        if (parent) g->transform().SetParent(&parent->transform(), false);
        g->transform().SetLocalPosition(pos);
        return g;
    }

    void Unit(game::UnitSide side, Vec3 pos) {
        GameObject* g = Child(nullptr, "Unit", pos);
        auto* u = g->AddComponent<game::UnitObject>();
        u->Side = side;
        u->IsActive = true;
        u->Health = 100;
        GameObject* weapon = Child(g, "Bow", {0, 1, 0});
        auto* w = weapon->AddComponent<game::WeaponObject>();
        auto* wr = weapon->AddComponent<game::WeaponRef>();
        wr->FirePoint = weapon;
        w->Ref = wr;
        w->Preset = bow;
        u->Weapon = w;
        game::UnitsSystem::Data().Units.emplace_back(u);
    }

    Battle() {
        world.MakeCurrent();
        GameObject* systems = Child(nullptr, "Systems");
        systems->AddComponent<game::LevelsSystem>();
        systems->AddComponent<game::UnitsSystem>();
        systems->AddComponent<game::CastleSystem>();
        systems->AddComponent<game::AimSystem>();
        auto* level = Child(nullptr, "Level")->AddComponent<game::LevelObject>();
        level->State = game::LevelState::BlueMerge;
        game::LevelsSystem::Data().CurrentLevel = level;
        auto bullet = std::make_shared<game::BulletPreset>();
        bullet->Damage = 30;
        bow->Bullet = bullet;

        auto preset = std::make_shared<game::AimPreset>();
        preset->StartTimeStamp = 1.5f;
        preset->RadiusAiming = 2.5f;
        preset->RandomMiss = 20;
        preset->CoeffDistance = 100;
        preset->MaxDistance = 2.6f;
        preset->Gravity = 0.1f;
        GameObject* a = Child(nullptr, "Aim", {-18, 6, 0});
        aim = a->AddComponent<game::AimObject>();
        aim->Preset = preset;
        aim->CastleBlue = Child(nullptr, "BlueAimPoint", {-18, 6, 0});
        aim->CastleRed = Child(nullptr, "RedAimPoint", {18, 6, 0});
        game::AimSystem::Data().Aim = aim;
        // Ten towers a side, five storeys of units, as far larger castles than any authored one.
        for (int i = 0; i < 50; ++i) {
            Unit(game::UnitSide::Red, {18 + 3.5f * (i % 10), 2.0f + 3.0f * (i / 10), 0});
            Unit(game::UnitSide::Blue, {-18 - 3.5f * (i % 10), 2.0f + 3.0f * (i / 10), 0});
        }
        search = Child(nullptr, "Search")->AddComponent<game::AimCalculateTargetsLogic>();
    }

    // The aim of one drag frame: elevations 20 to 60 degrees at 60 percent force.
    void Aim(int step) {
        aim->BallisticVector = game::LaunchVector(20.0f + static_cast<float>(step % 40), 60, {1, 0, 0}, 100, 2.6f);
    }
};

void BM_TargetSearch(benchmark::State& state) {
    Battle b;
    const Vec3 start = b.aim->CastleBlue->transform().position();
    int step = 0;
    for (int i = 0; i < 100; ++i, ++step) {  // warm: every list at its size
        b.Aim(step);
        b.search->FindTargets(game::UnitSide::Red, start);
    }
    const uint64_t before = bench_alloc::Count();
    for (auto _ : state) {
        b.Aim(step++);
        b.aim->Distance = b.search->GetDistanceToTarget(start);
        b.search->FindTargets(game::UnitSide::Red, start);
        benchmark::DoNotOptimize(b.aim->Distance);
    }
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(bench_alloc::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TargetSearch)->Unit(benchmark::kMicrosecond);

void BM_AimChange(benchmark::State& state) {
    Battle b;
    const Vec3 start = b.aim->CastleBlue->transform().position();
    int step = 0;
    auto change = [&] {
        b.Aim(step++);
        b.aim->Distance = b.search->GetDistanceToTarget(start);
        b.search->FindTargets(game::UnitSide::Red, start);
        b.search->SetTargetsToUnits(game::UnitSide::Blue, game::UnitSide::Red);
    };
    for (int i = 0; i < 100; ++i) change();
    const uint64_t before = bench_alloc::Count();
    for (auto _ : state) change();
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(bench_alloc::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AimChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
