// Cost of one game frame (logic, physics, UI layout and draw-list collection; no GPU) in the
// merge phase of the default content, at the headless default screen.
#include <benchmark/benchmark.h>

#include "game/register_game.h"
#include "engine/app/app.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_draw_list.h"

#include "counting_new.h"

namespace {
engine::App& MergePhase() {
    static std::unique_ptr<engine::App> app = [] {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        engine::AppConfig cfg;
        cfg.contentDir = KF_CONTENT_DIR;
        cfg.waitForSceneLoads = true;
        auto started = engine::App::Start(cfg);
        if (!started.app) std::abort();
        for (int i = 0; i < 60; ++i) started.app->Frame(1.0 / 60);  // past the load into BlueMerge
        return std::move(started.app);
    }();
    return *app;
}
}  // namespace

static void BM_MergePhaseFrame(benchmark::State& state) {
    engine::App& app = MergePhase();
    const uint64_t before = bench_alloc::Count();
    for (auto _ : state) app.Frame(1.0 / 60);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MergePhaseFrame)->Unit(benchmark::kMicrosecond);

static void BM_MergePhaseDrawLists(benchmark::State& state) {
    engine::App& app = MergePhase();
    for (auto _ : state) {
        auto scene = engine::CollectDrawList(app.world(), 1080, 1920);
        auto ui = engine::CollectUiDrawList(app.world(), 1080, 1920);
        benchmark::DoNotOptimize(scene);
        benchmark::DoNotOptimize(ui);
    }
}
BENCHMARK(BM_MergePhaseDrawLists)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
