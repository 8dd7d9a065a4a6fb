// Engine core costs: hook dispatch per component and template instantiation.
#include <benchmark/benchmark.h>

#include "engine/core/type_record.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
class Ticker : public Component {
    KF_COMPONENT(Ticker)
    int ticks = 0;
    // Each hook does a single increment, so the measured time is mostly the cost of reaching the
    // hook.
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};
BOOST_DESCRIBE_STRUCT(Ticker, (), (ticks))

class Part : public Component {
    KF_COMPONENT(Part)
    Ref<GameObject> parentNode;
    Ref<Part> sibling;
    std::vector<Ref<GameObject>> points;
    float health = 10;
    int id = 0;
};
BOOST_DESCRIBE_STRUCT(Part, (), (parentNode, sibling, points, health, id))

class Tag : public Component {
    KF_COMPONENT(Tag)
    std::string label = "tag";
};
BOOST_DESCRIBE_STRUCT(Tag, (), (label))
}  // namespace

// Per frame: 1,000 or 10,000 components, two hooks each. Reported per component per hook.
static void BM_HookDispatch(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateObject("t")->AddComponent<Ticker>();
    // One untimed frame first, so work done only on a world's first step stays out of the result.
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    // Rate plus invert gives elapsed time divided by hook calls. The 2 is Ticker's two hooks and
    // must change with them: at n = 1000, a 20 us frame over 2000 calls reads as 10 ns.
    state.counters["ns_per_component_hook"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HookDispatch)->Arg(1000)->Arg(10000);

// A 300-object template (a tree 3 levels deep) whose components point inside the template.
static void BM_Instantiate300(benchmark::State& state) {
    World world;
    GameObject* root = world.CreateObject("template");
    root->SetActive(false);
    std::vector<GameObject*> all{root};
    Part* prev = nullptr;
    for (int i = 1; i < 300; ++i) {
        GameObject* g = world.CreateObject("part");
        // Six children per parent: objects 1 to 6 go under the root, 7 to 12 under object 1. The
        // index is below i, so the parent is already in the list.
        g->transform().SetParent(&all[(i - 1) / 6]->transform(), false);
        auto* p = g->AddComponent<Part>();
        p->parentNode = g->parent();
        // Null for the first part; the others form a chain back through creation order.
        p->sibling = prev;
        p->points = {Ref<GameObject>(root), Ref<GameObject>(g)};
        p->id = i;
        g->AddComponent<Tag>();
        prev = p;
        all.push_back(g);
    }
    // Kept outside the template, so copies placed under it never enlarge what the next iteration
    // copies.
    GameObject* holder = world.CreateObject("holder");
    for (auto _ : state) {
        GameObject* copy = world.Instantiate(*root, &holder->transform(), true);
        benchmark::DoNotOptimize(copy);
        // Removing the copy is untimed, and keeps the world from growing with the iteration count.
        state.PauseTiming();
        world.DestroyImmediate(copy);
        world.Step(1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate300)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// The type records of this file's own components.
KF_TYPE(Ticker)
KF_TYPE(Part)
KF_TYPE(Tag)
