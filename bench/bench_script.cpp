// The headless script runner on a long script: the per-frame cost must not grow with the
// number of commands still to come.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/script_runner.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// One `move` every frame for `commands` frames, then the run's frames are timed.
void BM_ScriptRunnerLongScript(benchmark::State& state) {
    const int commands = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < commands; ++i)
        text += "at " + std::to_string(i / 60.0) + " move " + std::to_string(i % 1000) + " 10\n";
    const ScriptParse parse = ParseScript(text, "bench.txt");
    const double dt = 1.0 / 60.0;
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        ScriptRunner runner(parse.script, world);
        state.ResumeTiming();
        for (int f = 0; f < commands; ++f) {
            runner.BeforeFrame(world.time() + dt);
            world.Step(dt);
            runner.AfterFrame();
        }
        benchmark::DoNotOptimize(runner.finished());
    }
    state.SetItemsProcessed(state.iterations() * commands);
}
BENCHMARK(BM_ScriptRunnerLongScript)->Arg(1000)->Arg(24000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
