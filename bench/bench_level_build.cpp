// Level rebuild: both castles of the largest level of the default content built at once
// (LevelsEvents.LevelInit: tower, room, group, balloon and bonus instantiation, variant draws,
// decoration switches, mesh merging, convex colliders). The blue castle is the last blue
// layout with every room holding three archers; the red castle is the last level's.
// The end-of-frame destruction of the previous build is left out of the figure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "counting_new.h"

#include "castle/castle_system.h"
#include "core/game_system.h"
#include "game/register_game.h"
#include "engine/app/app.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine/services/services.h"
#include "levels/levels_system.h"

namespace {

struct Loaded {
    engine::Services services = engine::Services::InMemory();
    std::unique_ptr<engine::Services::Scope> scope;
    std::unique_ptr<engine::Content> content;
    std::unique_ptr<engine::World> world;
    int objects = 0;
};

int CountObjects(const engine::GameObject& g) {
    int n = 1;
    for (const auto& c : g.children()) n += CountObjects(*c);
    return n;
}

// The game scene loaded and run to its first merge phase, then pointed at the largest level.
Loaded& Scene() {
    static Loaded* l = [] {
        auto* s = new Loaded();
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        s->scope = std::make_unique<engine::Services::Scope>(s->services);
        std::string why;
        s->content = engine::Content::Open(KF_CONTENT_DIR, why);
        if (!s->content) {
            std::fprintf(stderr, "cannot open the content: %s\n", why.c_str());
            std::exit(1);
        }
        engine::Random::Seed(1);
        s->world = std::make_unique<engine::World>();
        s->world->Module<engine::PhysicsModule>();
        if (!s->content->LoadScene("Game", *s->world)) {
            for (const auto& e : s->content->errors().messages()) std::fprintf(stderr, "%s\n", e.c_str());
            std::exit(1);
        }
        for (int i = 0; i < 30; ++i) s->world->Step(1.0 / 60);

        auto& levels = game::LevelsSystem::Data();
        const auto& settings = game::LevelsSystem::Settings();
        levels.LevelNumber = static_cast<int>(settings.Levels.size());
        levels.BlueCastleIndex = static_cast<int>(settings.BlueCastles.size()) - 1;
        levels.LevelStore.Towers = settings.BlueCastles.back()->Towers;
        for (auto& t : levels.LevelStore.Towers)
            if (t.RoomID > 0) t.UnitID = 3;
        // After the first build the blue castle's working preset is the list a build reads.
        if (game::CastleObject* blue = game::CastleSystem::Data().BlueCastle.get())
            if (blue->Preset) blue->Preset->Towers = levels.LevelStore.Towers;
        game::LevelsSystem::Events().LevelInit.Raise();
        s->world->Step(1.0 / 60);
        for (const char* name : {"BlueCastle", "RedCastle"})
            if (auto* g = s->world->FindByPath(name)) s->objects += CountObjects(*g);
        return s;
    }();
    return *l;
}

}  // namespace

// The build itself: what LevelInit does, in the frame it is raised.
static void BM_LevelBuildLargest(benchmark::State& state) {
    Loaded& s = Scene();
    engine::World& world = *s.world;
    for (auto _ : state) {
        game::LevelsSystem::Events().LevelInit.Raise();
        state.PauseTiming();
        world.Step(1.0 / 60);  // the previous build goes at the end of the frame
        state.ResumeTiming();
    }
    state.counters["castle_objects"] = s.objects;
}
BENCHMARK(BM_LevelBuildLargest)->Unit(benchmark::kMicrosecond);

// The build followed by the physics world taking in the new colliders and bodies (the convex
// hulls of the merged towers are computed there), which the next frame's physics step pays
// otherwise.
static void BM_LevelBuildLargestWithPhysicsSync(benchmark::State& state) {
    Loaded& s = Scene();
    engine::World& world = *s.world;
    auto& physics = world.Module<engine::PhysicsModule>();
    uint64_t allocs = 0;
    for (auto _ : state) {
        const uint64_t before = bench_alloc::Count();
        game::LevelsSystem::Events().LevelInit.Raise();
        physics.SyncTransforms();
        allocs += bench_alloc::Count() - before;
        state.PauseTiming();
        world.Step(1.0 / 60);
        state.ResumeTiming();
    }
    state.counters["allocs_per_rebuild"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["castle_objects"] = s.objects;
}
BENCHMARK(BM_LevelBuildLargestWithPhysicsSync)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
