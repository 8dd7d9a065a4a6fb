// The draw list's cost per frame, on the CPU: collecting the scene's items from the default
// content (with its scenery) and planning their order and instanced batches, as the renderer does
// before it issues a draw. Two moments: the merge phase, and a volley in flight (the first blue
// volley of level 1 from two top-kind archer groups, a moment when projectiles, hit effects and
// falling bricks add items). Counters: the items, the draw batches and the items left out as
// outside the view.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/app.h"
#include "engine/app/script.h"
#include "engine/app/script_runner.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_plan.h"
#include "engine/services/prefs.h"
#include "game/register_game.h"

namespace {

// Level 1 past the tutorial, two rooms of top-kind archers (the battle stories' record).
constexpr const char* kLevelRecord =
    R"({"LevelNumber":1,"LevelCount":0,"BlueCastleIndex":0,"BlueArcherCounter":0,"BlueBallistaCounter":0,)"
    R"("UsedUnits":[],"AmountBombs":2,"Towers":[{"Position":{"x":0,"y":0,"z":0},"TowerID":1,"RoomID":1,"UnitID":9},)"
    R"({"Position":{"x":-3.5,"y":0,"z":0},"TowerID":2,"RoomID":1,"UnitID":9}],"TutorStep":10})";

// Start, then one pull and release at 1080 x 1920; the volley is in the air from 5.6 s.
constexpr const char* kVolley =
    "at 1 click MergeView.ButtonStart\n"
    "at 5 press 600 900\n"
    "at 5.2 move 550 850\n"
    "at 5.4 move 470 770\n"
    "at 5.6 release\n";

// A game run to `seconds` on the default content, with the script's input.
std::unique_ptr<engine::App> GameAt(double seconds, const char* script) {
    static bool registered = [] {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        return true;
    }();
    (void)registered;
    engine::AppConfig cfg;
    cfg.contentDir = KF_CONTENT_DIR;
    cfg.waitForSceneLoads = true;
    auto started = engine::App::Start(cfg);
    if (!started.app) std::abort();
    if (!started.app->services().prefs->Set("level_data", kLevelRecord)) std::abort();
    static engine::ScriptParse parsed;
    parsed = engine::ParseScript(script, "bench");
    if (!parsed.ok()) std::abort();
    engine::ScriptRunner runner(parsed.script, started.app->world());
    const double dt = 1.0 / 60;
    while (started.app->world().time() < seconds) {
        runner.BeforeFrame(started.app->world().time() + dt);
        started.app->Frame(dt);
        runner.AfterFrame();
    }
    if (!runner.failures().empty()) std::abort();
    return std::move(started.app);
}

void DrawListFrame(benchmark::State& state, engine::App& app) {
    engine::DrawPlan plan;
    size_t items = 0, batches = 0, culled = 0;
    for (auto _ : state) {
        engine::DrawList list = engine::CollectDrawList(app.world(), 1080, 1920);
        engine::PlanDraws(list, plan);
        items = list.items.size();
        batches = plan.batches.size();
        culled = plan.culled;
        benchmark::DoNotOptimize(plan.order.data());
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["batches"] = static_cast<double>(batches);
    state.counters["culled"] = static_cast<double>(culled);
}

}  // namespace

static void BM_DrawListMergePhase(benchmark::State& state) {
    static std::unique_ptr<engine::App> app = GameAt(1.0, "");
    DrawListFrame(state, *app);
}
BENCHMARK(BM_DrawListMergePhase)->Unit(benchmark::kMicrosecond);

static void BM_DrawListVolley(benchmark::State& state) {
    static std::unique_ptr<engine::App> app = GameAt(6.3, kVolley);
    DrawListFrame(state, *app);
}
BENCHMARK(BM_DrawListVolley)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
