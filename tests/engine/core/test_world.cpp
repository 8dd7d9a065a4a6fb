// The world's frame, lifetime and copy semantics: what every game feature leans on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/type_record.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "support/trace_capture.h"

using namespace engine;

namespace {
// One log shared by the hooks of components and modules, so their relative order can be compared
// in a single list.
std::vector<std::string> g_log;

class Recorder : public Component {
    KF_COMPONENT(Recorder)
    std::string tag;
    void Awake() override { g_log.push_back(tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void Update() override {
        g_log.push_back(tag + ".Update");
        if (act) std::exchange(act, nullptr)();
    }
    void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
    std::function<void()> act;  // run once by the next Update, after its log line
};

// A subclass with no record of its own: its components carry Recorder's record, but their own
// Update is the one to call.
class Loud : public Recorder {
    void Update() override { g_log.push_back(tag + ".own.Update"); }
};

// Adds no behaviour; a type of its own is what gives it a separate place in the type order.
class Early : public Recorder {
    KF_COMPONENT(Early)
};
class Late : public Recorder {
    KF_COMPONENT(Late)
};

// Holds one reference of each shape that copying has to redirect: to an object, to a component,
// and inside a list. The plain number shows that ordinary fields come across too.
class Linker : public Component {
    KF_COMPONENT(Linker)
    Ref<GameObject> target;
    Ref<Linker> peer;
    std::vector<Ref<GameObject>> list;
    int value = 0;
};

class Waiter : public Component {
    KF_COMPONENT(Waiter)
    double wait = 0.1;
    // Not owned. It must be set before Go, because the routine writes to it before its first wait.
    std::vector<int64_t>* frames = nullptr;
    void Go() { StartRoutine(Run()); }
    // Logs the frame number at the start, after the wait and one frame later, so a complete run
    // leaves three entries and a run stopped at its first wait leaves one.
    Routine Run() {
        frames->push_back(world()->frameCount());
        co_await WaitSeconds(wait);
        frames->push_back(world()->frameCount());
        co_await NextFrame();
        frames->push_back(world()->frameCount());
    }
};

struct Killer : Component {
    KF_COMPONENT(Killer)
    Ref<GameObject> victim;
    int seenChildren = -1;
    bool victimActive = false;
    void Update() override {
        // The destruction is pending when this call returns, so the lines below can still follow
        // the reference. After the frame it is empty, so this hook suits a single step.
        world()->Destroy(victim.get());
        seenChildren = victim->transform().parent()->childCount();
        victimActive = victim->activeSelf();
    }
};

struct LogModule : WorldModule {
    explicit LogModule(World&) {}
    void EarlyUpdate() override { g_log.push_back("module.EarlyUpdate"); }
    void PhysicsStep(double) override { g_log.push_back("module.Physics"); }
    void Render() override { g_log.push_back("module.Render"); }
};

class Spawner : public Component {
    KF_COMPONENT(Spawner)
    void Start() override { StartRoutine(Tick()); }
    // Waits before it logs, so the frame in which Start launches it leaves no entry. It has no end
    // of its own and stops with its component.
    Routine Tick() {
        for (;;) {
            co_await NextFrame();
            g_log.push_back("routine");
        }
    }
};
BOOST_DESCRIBE_STRUCT(Recorder, (), (tag))
BOOST_DESCRIBE_STRUCT(Early, (), (tag))
BOOST_DESCRIBE_STRUCT(Late, (), (tag))
BOOST_DESCRIBE_STRUCT(Linker, (), (target, peer, list, value))
BOOST_DESCRIBE_STRUCT(Waiter, (), (wait))
BOOST_DESCRIBE_STRUCT(Spawner, (), ())
BOOST_DESCRIBE_STRUCT(Killer, (), (victim))

}  // namespace

// The test framework builds a new fixture for each test, which gives each its own world. The log
// is global and has to be emptied by hand.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    template <class T>
    T* Make(const std::string& name, const std::string& tag, Transform* parent = nullptr) {
        GameObject* g = world.CreateObject(name);
        if (parent) g->transform().SetParent(parent, false);
        // Adding a component to an active object wakes it at once, so Awake and OnEnable have
        // already been logged by the time the tag is set on the next line.
        T* c = g->AddComponent<T>();
        c->tag = tag;
        return c;
    }
    // Pass the suffix with its dot: "a.LateUpdate" ends in "Update" but not in ".Update".
    std::vector<std::string> Only(const std::string& suffix) {
        std::vector<std::string> r;
        for (auto& s : g_log)
            if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0)
                r.push_back(s);
        return r;
    }
    World world;
};

TEST_F(WorldTest, FrameRunsItsPhasesInOrder) {
    world.Module<LogModule>();
    GameObject* g = world.CreateObject("a");
    g->AddComponent<Spawner>();
    auto* r = g->AddComponent<Recorder>();
    r->tag = "r";
    world.Step(1.0 / 60);  // Start runs; the routine waits a frame
    g_log.clear();
    // Asked for before the step, yet the object still gets the whole frame: its update, routine
    // and late hook run, and the disabling and destruction come after Render.
    world.Destroy(g);
    world.Step(1.0 / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"module.EarlyUpdate", "r.Update", "routine", "module.Physics",
                                               "r.LateUpdate", "module.Render", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(WorldTest, StartRunsOnceBeforeFirstUpdate) {
    Make<Recorder>("a", "a");  // woken at once: Awake ran before the tag was set
    EXPECT_EQ(g_log, (std::vector<std::string>{".Awake", ".OnEnable"}));
    world.Step(0.016);
    world.Step(0.016);
    EXPECT_EQ(Only(".Start").size(), 1u);
    EXPECT_EQ(g_log[2], "a.Start");
    EXPECT_EQ(g_log[3], "a.Update");
}

TEST_F(WorldTest, AComponentNotEnabledAtItsFirstFrameStartsOnceInTheFrameItIsEnabled) {
    Recorder* off = Make<Recorder>("off", "off");
    off->enabled = false;
    Recorder* hidden = Make<Recorder>("hidden", "hidden");
    hidden->gameObject().SetActive(false);  // woken, then deactivated before its first frame
    Make<Recorder>("on", "on");
    for (int i = 0; i < 5; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(Only(".Start"), (std::vector<std::string>{"on.Start"}));
    g_log.clear();
    // Enabled in the reverse of creation order, so the expected order below cannot come from the
    // order of enabling.
    hidden->gameObject().SetActive(true);
    off->enabled = true;
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    // Both start in the same frame, in creation order, each before its first Update.
    EXPECT_EQ(Only(".Start"), (std::vector<std::string>{"off.Start", "hidden.Start"}));
    // Gives the position of the first match, or the size of the log when there is none.
    const auto at = [&](const std::string& s) { return std::find(g_log.begin(), g_log.end(), s) - g_log.begin(); };
    // Compares across components: the pending Starts are finished before the first Update of the
    // frame, not paired with it component by component.
    EXPECT_LT(at("hidden.Start"), at("off.Update"));
    EXPECT_LT(at("hidden.Start"), at("hidden.Update"));
}

TEST_F(WorldTest, LateHooksRunByTypeOrderThenCreationOrder) {
    // The order belongs to the type and outlasts this test's world, so it is written again at the
    // end for the tests that follow.
    TypeOf<Late>().order = 20;
    TypeOf<Early>().order = 10;
    Make<Late>("l1", "late1");
    Make<Recorder>("r", "plain");
    Make<Early>("e1", "early1");
    Make<Late>("l2", "late2");
    Make<Early>("e2", "early2");
    world.Step(0.016);
    // Lower orders come first, whatever was created when: early2 is the last one made but runs
    // second. Within one type, creation order decides.
    EXPECT_EQ(Only(".LateUpdate"), (std::vector<std::string>{"early1.LateUpdate", "early2.LateUpdate",
                                                             "late1.LateUpdate", "late2.LateUpdate",
                                                             "plain.LateUpdate"}));
    TypeOf<Late>().order = 1000;
    TypeOf<Early>().order = 1000;
}

TEST_F(WorldTest, DestroyedObjectStaysChildUntilEndOfFrame) {
    GameObject* root = world.CreateObject("root");
    auto* child = Make<Recorder>("child", "c", &root->transform());
    // A handle rather than a pointer, because it has to be asked about the object after the object
    // is gone.
    Ref<GameObject> h(&child->gameObject());
    // Destroy from inside a hook, as game code does.
    auto* k = world.CreateObject("k")->AddComponent<Killer>();
    k->victim = h;
    world.Step(0.016);
    EXPECT_EQ(k->seenChildren, 1);
    EXPECT_TRUE(k->victimActive);
    EXPECT_FALSE(h);  // gone after the frame
    EXPECT_EQ(root->transform().childCount(), 0);
    EXPECT_EQ(Only(".LateUpdate").size(), 1u);  // it still got its late hook that frame
}

TEST_F(WorldTest, DelayedDestroyWaitsForTheClock) {
    GameObject* g = world.CreateObject("g");
    Ref<GameObject> h(g);
    // Five frames of 1/60 s reach 0.083 s, short of the delay; the sixth reaches 0.1 s and the
    // object goes in that frame.
    world.Destroy(g, 0.1);
    for (int i = 0; i < 5; ++i) world.Step(1.0 / 60);
    EXPECT_TRUE(h);
    world.Step(1.0 / 60);
    EXPECT_FALSE(h);
}

TEST_F(WorldTest, DestroyImmediateLeavesChildListAtOnce) {
    GameObject* root = world.CreateObject("root");
    // The loop below takes the first child over and over, so it ends only if each destruction
    // shortens the list at once rather than at the end of a frame.
    for (int i = 0; i < 5; ++i) world.CreateObject("c")->transform().SetParent(&root->transform());
    while (root->transform().childCount() > 0) world.DestroyImmediate(&root->transform().GetChild(0)->gameObject());
    EXPECT_EQ(root->transform().childCount(), 0);
}

TEST_F(WorldTest, CopiedReferencePointsIntoTheCopy) {
    GameObject* outside = world.CreateObject("outside");
    GameObject* tmpl = world.CreateObject("tmpl");
    GameObject* inner = world.CreateObject("inner");
    inner->transform().SetParent(&tmpl->transform());
    auto* a = tmpl->AddComponent<Linker>();
    auto* b = inner->AddComponent<Linker>();
    a->target = inner;
    a->peer = b;
    a->list = {Ref<GameObject>(inner), Ref<GameObject>(outside)};
    a->value = 7;
    // The inner component points out of the template as well, so the outward case is covered below
    // the root too.
    b->target = outside;

    // References to objects or components inside the template are redirected to their counterparts
    // in the copy; those to anything else keep their target.
    GameObject* copy = world.Instantiate(*tmpl, nullptr);
    auto* ca = copy->GetComponent<Linker>();
    GameObject* cinner = &copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(ca->target.get(), cinner);
    EXPECT_EQ(ca->peer.get(), cinner->GetComponent<Linker>());
    EXPECT_EQ(ca->list[0].get(), cinner);
    EXPECT_EQ(ca->list[1].get(), outside);
    EXPECT_EQ(cinner->GetComponent<Linker>()->target.get(), outside);
    EXPECT_EQ(ca->value, 7);
    EXPECT_NE(ca, a);
}


// A left-out subtree is not copied, and references into it (to its objects or their components,
// from anywhere in the copy) come out empty instead of pointing into the template.
TEST_F(WorldTest, ALeftOutSubtreeIsNotCopiedAndReferencesIntoItComeOutEmpty) {
    GameObject* outside = world.CreateObject("outside");
    GameObject* tmpl = world.CreateObject("tmpl");
    GameObject* kept = world.CreateObject("kept");
    kept->transform().SetParent(&tmpl->transform());
    GameObject* parts = world.CreateObject("parts");
    parts->transform().SetParent(&tmpl->transform());
    GameObject* deep = world.CreateObject("deep");
    deep->transform().SetParent(&parts->transform());
    auto* a = tmpl->AddComponent<Linker>();
    auto* k = kept->AddComponent<Linker>();
    auto* d = deep->AddComponent<Linker>();
    a->target = deep;
    // The component sits two levels down, below the part that is left out, so leaving out an
    // object has to cover its descendants.
    a->peer = d;
    a->list = {Ref<GameObject>(parts), Ref<GameObject>(kept), Ref<GameObject>(outside)};
    k->target = parts;
    // Points from the child up to the root, the opposite direction to the other references.
    k->peer = a;

    // The last argument is asked about objects of the template, so it compares addresses there and
    // not in the copy.
    GameObject* copy = world.Instantiate(*tmpl, nullptr, false, true, {},
                                         [parts](const GameObject& g) { return &g == parts; });
    ASSERT_EQ(copy->transform().childCount(), 1);
    GameObject* ckept = &copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(ckept->name, "kept");
    auto* ca = copy->GetComponent<Linker>();
    auto* ck = ckept->GetComponent<Linker>();
    EXPECT_FALSE(ca->target);
    EXPECT_FALSE(ca->peer);
    // An emptied reference keeps its entry, so the positions of the later ones do not shift.
    ASSERT_EQ(ca->list.size(), 3u);
    EXPECT_FALSE(ca->list[0]);
    EXPECT_EQ(ca->list[1].get(), ckept);
    EXPECT_EQ(ca->list[2].get(), outside);
    EXPECT_FALSE(ck->target);
    EXPECT_EQ(ck->peer.get(), ca);
    // The template is untouched.
    EXPECT_EQ(tmpl->transform().childCount(), 2);
    EXPECT_EQ(a->peer.get(), d);
}
TEST_F(WorldTest, CopyKeepsTemplateActiveFlagUnlessForced) {
    GameObject* tmpl = world.CreateObject("t");
    tmpl->SetActive(false);
    GameObject* parent = world.CreateObject("p");
    // Without the third argument the copy takes over the template's inactive flag; passing true
    // below activates it whatever the template says.
    EXPECT_FALSE(world.Instantiate(*tmpl, &parent->transform())->activeSelf());
    EXPECT_TRUE(world.Instantiate(*tmpl, &parent->transform(), true)->activeSelf());
    tmpl->SetActive(true);
    EXPECT_TRUE(world.Instantiate(*tmpl, &parent->transform())->activeSelf());
}

TEST_F(WorldTest, HandlesReadEmptyAfterDestruction) {
    GameObject* g = world.CreateObject("g");
    auto* c = g->AddComponent<Linker>();
    Ref<Linker> hc(c);
    Ref<GameObject> hg(g);
    world.DestroyImmediate(g);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hg);
    EXPECT_EQ(hc.get(), nullptr);
    // A new object reusing the slot does not revive the old handle.
    GameObject* n = world.CreateObject("n");
    EXPECT_FALSE(hg);
    EXPECT_TRUE(Ref<GameObject>(n));
}

TEST_F(WorldTest, RoutineResumesOnFirstFrameWhoseClockPassesTheWait) {
    std::vector<int64_t> frames;
    auto* w = world.CreateObject("w")->AddComponent<Waiter>();
    w->frames = &frames;
    // 0.1f is about 0.1000000015 as a double, slightly more than six frames of 1/60 s. An exact
    // comparison would put the resumption off to frame 8.
    w->wait = static_cast<float>(0.1f);  // a float wait widened to double must still resume on time
    world.Step(1.0 / 60);
    w->Go();  // started in frame 1 at t = 1/60; 0.1 s later is frame 7
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 7, 8}));
}

TEST_F(WorldTest, ZeroWaitResumesNextFrame) {
    std::vector<int64_t> frames;
    auto* w = world.CreateObject("w")->AddComponent<Waiter>();
    w->frames = &frames;
    w->wait = 0;
    // Runs up to the first wait inside this call, which is why frame 0 is logged before any step.
    // A wait of zero still suspends, and frame 1 picks it up.
    w->Go();
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2}));
}

TEST_F(WorldTest, RoutinesStopWithTheirObject) {
    std::vector<int64_t> f1, f2;
    auto* a = world.CreateObject("a")->AddComponent<Waiter>();
    auto* b = world.CreateObject("b")->AddComponent<Waiter>();
    a->frames = &f1;
    b->frames = &f2;
    // Both routines log once here and then wait, so a size of 1 at the end means that neither
    // resumed.
    a->Go();
    b->Go();
    a->gameObject().SetActive(false);
    // Takes effect at the end of the first frame, well before the 0.1 s wait is over.
    world.Destroy(&b->gameObject());
    // Twenty frames are about 0.33 s, long enough for a routine that was still alive to resume.
    for (int i = 0; i < 20; ++i) world.Step(1.0 / 60);
    a->gameObject().SetActive(true);  // a deactivated routine does not come back
    for (int i = 0; i < 20; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(f1.size(), 1u);
    EXPECT_EQ(f2.size(), 1u);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

// Each component stops only its own routines, also after finished ones were cleared away and
// the others moved up in the world's list.
TEST_F(WorldTest, StoppingRoutinesTouchesOnlyTheOwnersOwn) {
    std::vector<int64_t> fa, fb, fc;
    auto* a = world.CreateObject("a")->AddComponent<Waiter>();
    auto* b = world.CreateObject("b")->AddComponent<Waiter>();
    auto* c = world.CreateObject("c")->AddComponent<Waiter>();
    a->frames = &fa;
    b->frames = &fb;
    c->frames = &fc;
    a->wait = 0;
    b->wait = c->wait = 0.5;
    a->Go();
    b->Go();
    c->Go();
    b->Go();  // b runs two
    // With a zero wait, a logs in frames 0, 1 and 2 and is finished. The other three, two of b and
    // one of c, are still inside their 0.5 s wait.
    for (int i = 0; i < 4; ++i) world.Step(1.0 / 60);
    ASSERT_EQ(fa.size(), 3u);  // a finished and its entry is gone
    EXPECT_EQ(world.RoutineCount(), 3u);
    a->StopAllRoutines();  // owns nothing now: b and c keep theirs
    EXPECT_EQ(world.RoutineCount(), 3u);
    b->StopAllRoutines();
    // Logs its fourth entry during this call and is stopped before it can resume.
    a->Go();
    a->StopAllRoutines();
    // One second of frames, twice the wait, so c can finish and anything of b left behind would
    // show up.
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(fa.size(), 4u);  // the second run stopped at its first wait
    EXPECT_EQ(fb.size(), 2u);  // both of b's stopped at their first wait
    EXPECT_EQ(fc.size(), 3u);  // c ran to its end
    EXPECT_EQ(world.RoutineCount(), 0u);
}

// Components leaving the hook lists from anywhere (settled in the list, or joined this frame and
// not yet merged in) leave the others in their order.
TEST_F(WorldTest, ComponentsLeavingTheHookListsKeepTheOthersInOrder) {
    std::vector<Recorder*> r;
    for (int i = 0; i < 6; ++i) r.push_back(Make<Recorder>("r" + std::to_string(i), "r" + std::to_string(i)));
    world.Step(1.0 / 60);
    // Removes the component alone and leaves its object, while the next line removes an object
    // with its component. Both leave gaps in lists that are already settled.
    world.DestroyImmediate(r[1]);
    world.DestroyImmediate(&r[4]->gameObject());
    Make<Recorder>("j", "j");
    Recorder* gone = Make<Recorder>("k", "k");
    world.DestroyImmediate(gone);  // woken, still waiting to join the lists
    g_log.clear();
    world.Step(1.0 / 60);
    // The newcomer j comes after those already in the lists.
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"r0.Update", "r2.Update", "r3.Update", "r5.Update",
                                                          "j.Update"}));
    r[3]->enabled = false;  // a disabled component keeps its place
    world.DestroyImmediate(r[0]);
    g_log.clear();
    world.Step(1.0 / 60);
    r[3]->enabled = true;
    world.Step(1.0 / 60);
    // The first four-name stretch would be r2, r3, r5, j; with r3 disabled the first frame skips
    // it. Enabled again, it runs between r2 and r5 and not at the end.
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"r2.Update", "r5.Update", "j.Update", "r2.Update",
                                                          "r3.Update", "r5.Update", "j.Update"}));
}

TEST_F(WorldTest, LookupsFollowHierarchyOrder) {
    // root(a) -> [x(b) -> [y(c, inactive)], z(d)]
    GameObject* root = world.CreateObject("root");
    // Attaches the object before it adds the component, then tags it, so a string of tags spells
    // out the order in which a lookup found them.
    auto mk = [&](const char* n, GameObject* parent, const char* tag) {
        GameObject* g = world.CreateObject(n);
        g->transform().SetParent(&parent->transform(), false);
        g->AddComponent<Recorder>()->tag = tag;
        return g;
    };
    root->AddComponent<Recorder>()->tag = "a";
    GameObject* x = mk("x", root, "b");
    GameObject* y = mk("y", x, "c");
    mk("z", root, "d");
    y->SetActive(false);
    auto tags = [](const std::vector<Recorder*>& v) {
        std::string s;
        for (auto* r : v) s += r->tag;
        return s;
    };
    // The search includes the object itself and goes down one branch before the next, so with
    // inactive objects included c comes before d.
    EXPECT_EQ(tags(root->GetComponentsInChildren<Recorder>()), "abd");
    EXPECT_EQ(tags(root->GetComponentsInChildren<Recorder>(true)), "abcd");
    EXPECT_EQ(tags(world.FindObjectsOfType<Recorder>()), "abd");
    EXPECT_EQ(y->GetComponentInParent<Recorder>()->tag, "b");  // inactive self skipped
    EXPECT_EQ(x->GetComponentInParent<Recorder>()->tag, "b");
    EXPECT_EQ(x->GetComponentInChildren<Recorder>(true)->tag, "b");
    // The rule for inactive objects applies to the starting object too, so without the flag its
    // own component is not found.
    EXPECT_EQ(y->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(y->GetComponentInChildren<Recorder>(true)->tag, "c");
}

TEST_F(WorldTest, OneParentWalkForSeveralTypesAnswersAsEachParentSearch) {
    // root(Early e) -> x(Recorder b, Recorder b2) -> y(Late l, inactive); Early and Late are
    // Recorders too, so the nearest Recorder of y is x's first, and y's own Late is skipped.
    GameObject* root = world.CreateObject("root");
    root->AddComponent<Early>()->tag = "e";
    GameObject* x = world.CreateObject("x");
    x->transform().SetParent(&root->transform(), false);
    x->AddComponent<Recorder>()->tag = "b";
    x->AddComponent<Recorder>()->tag = "b2";
    GameObject* y = world.CreateObject("y");
    y->transform().SetParent(&x->transform(), false);
    y->AddComponent<Late>()->tag = "l";
    y->SetActive(false);
    // Twice over: the second pass meets every answer already learned.
    for (int pass = 0; pass < 2; ++pass) {
        for (GameObject* from : {y, x, root}) {
            Recorder* rec = nullptr;
            Early* early = nullptr;
            Late* late = nullptr;
            Linker* linker = nullptr;
            from->FindInParents(rec, early, late, linker);
            EXPECT_EQ(rec, from->GetComponentInParent<Recorder>()) << from->name;
            EXPECT_EQ(early, from->GetComponentInParent<Early>()) << from->name;
            EXPECT_EQ(late, from->GetComponentInParent<Late>()) << from->name;
            EXPECT_EQ(linker, nullptr) << from->name;
        }
    }
    Recorder* rec = nullptr;
    Late* late = nullptr;
    y->FindInParents(rec, late);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->tag, "b");
    EXPECT_EQ(late, nullptr) << "an inactive object's own components are not searched";
}

TEST(CastMemoTest, NoneOfPassesOnlyWhatIsKnownToBeNoneOfTheTargets) {
    // Targets 0 and 3 answered no, 1 yes, 2 never asked; a target past the masks has no bit.
    CastMemo memo;
    memo.Set(0, false);
    memo.Set(1, true);
    memo.Set(3, false);
    const auto bits = [](std::initializer_list<int> targets) {
        uint64_t m = 0;
        for (int t : targets) m |= CastMemo::MaskBit(t);
        return m;
    };
    const std::vector<std::pair<uint64_t, bool>> cases = {
        {bits({0}), true},     {bits({0, 3}), true},  {bits({1}), false},
        {bits({0, 1}), false}, {bits({2}), false},    {bits({0, 2}), false},
    };
    for (const auto& [want, none] : cases) EXPECT_EQ(memo.NoneOf(want), none) << want;
    EXPECT_EQ(CastMemo::MaskBit(CastMemo::kTargets - 1), 0u);
    EXPECT_EQ(CastMemo(memo).NoneOf(bits({0})), false) << "a copy learns afresh";
}

TEST_F(WorldTest, PathsNameEachOfSameNamedSiblingsAndReadBack) {
    // Castle/Towers -> [Tower, Tower -> [Room, Room], Keep]; a second root Castle -> [Gate,
    // Gate, "Gate[0]" (a name with brackets)]
    GameObject* castle = world.CreateObject("Castle");
    GameObject* towers = world.CreateObject("Towers", &castle->transform());
    GameObject* t0 = world.CreateObject("Tower", &towers->transform());
    GameObject* t1 = world.CreateObject("Tower", &towers->transform());
    GameObject* keep = world.CreateObject("Keep", &towers->transform());
    GameObject* r0 = world.CreateObject("Room", &t1->transform());
    GameObject* r1 = world.CreateObject("Room", &t1->transform());
    GameObject* other = world.CreateObject("Castle");
    world.CreateObject("Gate", &other->transform());
    GameObject* g1 = world.CreateObject("Gate", &other->transform());
    GameObject* literal = world.CreateObject("Gate[0]", &other->transform());

    // An index appears where siblings share a name and not otherwise: Towers and Keep have none.
    // Roots count as siblings, so the second Castle turns the first into Castle[0].
    const std::vector<std::pair<GameObject*, std::string>> cases = {
        {t0, "Castle[0]/Towers/Tower[0]"},   {t1, "Castle[0]/Towers/Tower[1]"},
        {keep, "Castle[0]/Towers/Keep"},     {r0, "Castle[0]/Towers/Tower[1]/Room[0]"},
        {r1, "Castle[0]/Towers/Tower[1]/Room[1]"}, {g1, "Castle[1]/Gate[1]"},
    };
    for (const auto& [obj, path] : cases) {
        EXPECT_EQ(obj->Path(), path);
        EXPECT_EQ(world.FindByPath(path), obj) << path;
    }
    // A sibling whose own name is the whole segment wins over the index; a plain name takes the
    // first of its namesakes.
    EXPECT_EQ(world.FindByPath("Castle[1]/Gate[0]"), literal);
    EXPECT_EQ(world.FindByPath("Castle/Towers/Tower"), t0);
    EXPECT_EQ(world.FindByPath("Castle/Towers/Tower/Room"), nullptr);  // the first Tower has no rooms
    // These cover an index past the last namesake, one that is no number, missing, negative or too
    // large for 32 bits, a segment without a name, an empty path and an empty segment.
    for (const char* bad : {"Castle/Towers/Tower[2]", "Castle/Towers/Tower[x]", "Castle/Towers/Tower[]",
                            "Castle/Towers/Tower[-1]", "Castle/Towers/[0]", "Castle/Towers/Tower[99999999999]",
                            "Castle[2]", "", "Castle//Towers"})
        EXPECT_EQ(world.FindByPath(bad), nullptr) << bad;
}

TEST_F(WorldTest, InactiveObjectsGetNoHooksAndAwakeWaitsForActivation) {
    GameObject* g = world.CreateObject("g");
    // Deactivated before the component is added, so waking is put off. By then the tag is set, and
    // the log reads "r.Awake" and not ".Awake".
    g->SetActive(false);
    g->AddComponent<Recorder>()->tag = "r";
    world.Step(0.016);
    EXPECT_TRUE(g_log.empty());
    g->SetActive(true);
    world.Step(0.016);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

namespace {
// From its Update (and LateUpdate): turns `off` off and `on` on, then logs like a Recorder.
class Toggler : public Recorder {
    KF_COMPONENT(Toggler)
    Ref<GameObject> off, on;
    void Toggle() {
        if (GameObject* g = off.get()) g->SetActive(false);
        if (GameObject* g = on.get()) g->SetActive(true);
    }
    void Update() override {
        Toggle();
        Recorder::Update();
    }
    void LateUpdate() override {
        Toggle();
        Recorder::LateUpdate();
    }
};
BOOST_DESCRIBE_STRUCT(Toggler, (Recorder), (off, on))
}  // namespace

// A hook that turns objects off and on is seen by the rest of the same walk: what went off
// (an object or one above it) is skipped at once, a started component whose object came back
// on runs in its turn, and a component turned on for the first time waits for its Start.
TEST_F(WorldTest, ActivationChangedByAHookIsSeenLaterInTheSameWalk) {
    Toggler* t = Make<Toggler>("t", "t");
    GameObject* parent = world.CreateObject("parent");
    Make<Recorder>("child", "child", &parent->transform());
    Recorder* back = Make<Recorder>("back", "back");
    Recorder* fresh = Make<Recorder>("fresh", "fresh");
    fresh->gameObject().SetActive(false);  // never woken yet
    world.Step(1.0 / 60);
    back->gameObject().SetActive(false);
    t->off = parent;
    t->on = &back->gameObject();
    g_log.clear();
    world.Step(1.0 / 60);
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"t.Update", "back.Update"}));
    EXPECT_EQ(Only(".LateUpdate"), (std::vector<std::string>{"t.LateUpdate", "back.LateUpdate"}));
    // Now back goes off, and fresh (never woken) comes on: both from t's Update.
    t->off = &back->gameObject();
    t->on = &fresh->gameObject();
    g_log.clear();
    world.Step(1.0 / 60);
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"t.Update"}));
    EXPECT_EQ(Only(".LateUpdate"), (std::vector<std::string>{"t.LateUpdate"}));
    EXPECT_EQ(Only(".Start"), (std::vector<std::string>{}));
    t->off = nullptr;
    t->on = nullptr;
    g_log.clear();
    world.Step(1.0 / 60);
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"t.Update", "fresh.Update"}));
    EXPECT_EQ(Only(".Start"), (std::vector<std::string>{"fresh.Start"}));
}

// Components of one type run in that type's own loop; what a hook does to those after it is seen
// at once, as in the world's loop.
TEST_F(WorldTest, WhatAHookDoesToTheComponentsAfterItIsSeenInTheSameWalk) {
    std::vector<Recorder*> r;
    for (int i = 0; i < 5; ++i) r.push_back(Make<Recorder>("r" + std::to_string(i), "r" + std::to_string(i)));
    Make<Loud>("loud", "loud");
    r.push_back(Make<Recorder>("r5", "r5"));
    world.Step(1.0 / 60);
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"r0.Update", "r1.Update", "r2.Update", "r3.Update",
                                                          "r4.Update", "loud.own.Update", "r5.Update"}));
    std::vector<std::string> probed;
    r[0]->act = [&] {
        world.DestroyImmediate(&r[1]->gameObject());
        r[2]->enabled = false;
        r[3]->gameObject().SetActive(false);
        world.SetHookProbe([&](const Component& c, Hook h) {
            if (h == Hook::Update) probed.push_back(static_cast<const Recorder&>(c).tag);
        });
    };
    g_log.clear();
    world.Step(1.0 / 60);
    world.SetHookProbe({});
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"r0.Update", "r4.Update", "loud.own.Update", "r5.Update"}));
    EXPECT_EQ(probed, (std::vector<std::string>{"r4", "loud", "r5"}));
    EXPECT_EQ(Only(".LateUpdate"), (std::vector<std::string>{"r0.LateUpdate", "r4.LateUpdate", "loud.LateUpdate",
                                                              "r5.LateUpdate"}));
}

TEST_F(WorldTest, DetachingToRootKeepsWorldPlacement) {
    GameObject* p = world.CreateObject("p");
    p->transform().SetLocalPosition({1, 2, 3});
    p->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
    p->transform().SetLocalScale({2, 2, 2});
    GameObject* c = world.CreateObject("c");
    c->transform().SetParent(&p->transform(), false);
    c->transform().SetLocalPosition({0, 0, 1});
    Vec3 before = c->transform().position();
    // With a parent, false keeps the local values, but detaching keeps the world placement even
    // so. The local (0, 0, 1) is scaled to (0, 0, 2), turned by yaw 90 to (2, 0, 0) and moved by
    // (1, 2, 3), giving (3, 2, 3).
    c->transform().SetParent(nullptr, false);
    EXPECT_NEAR((c->transform().position() - before).Length(), 0, 1e-5);
    EXPECT_NEAR(c->transform().position().x, 3, 1e-5);
}

// Detached trees (templates, trees not yet adopted) have no world: moving one of their roots
// under another detached object, or a detached child to the scene root, is refused and named.
TEST_F(WorldTest, SetParentRefusesToMoveADetachedRootOrChildAndSaysWhy) {
    kf_support::TraceCapture trace;
    auto a = std::make_unique<GameObject>("templateA");
    auto b = std::make_unique<GameObject>("templateB");
    ASSERT_TRUE(b->AddChild(std::make_unique<GameObject>("child")));
    GameObject* child = &b->transform().GetChild(0)->gameObject();
    a->transform().SetParent(&b->transform(), false);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().childCount(), 1);
    child->transform().SetParent(nullptr, false);
    EXPECT_EQ(child->transform().parent(), &b->transform());
    GameObject* inWorld = world.CreateObject("inWorld");
    a->transform().SetParent(&inWorld->transform(), false);  // another world's rule: not the same world
    EXPECT_EQ(inWorld->transform().childCount(), 0);
    const auto errors = trace.Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("cannot move 'templateA' under 'templateB': it is a detached root"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("cannot move 'child' to the scene root: it is in a detached tree"), std::string::npos)
        << errors[1];
    // A child moving between detached trees stays with its owners' trees: allowed.
    child->transform().SetParent(&a->transform(), false);
    EXPECT_EQ(child->transform().parent(), &a->transform());
    EXPECT_EQ(b->transform().childCount(), 0);
}

TEST_F(WorldTest, AComponentDestroyedAloneGoesAtTheEndOfTheFrame) {
    GameObject* g = world.CreateObject("g");
    auto* r = g->AddComponent<Recorder>();
    r->tag = "r";
    Ref<Component> h(g->AddComponent<Spawner>());
    world.Destroy(h.get());
    EXPECT_TRUE(h);  // still there until the frame ends
    world.Step(1.0 / 60);
    EXPECT_FALSE(h);
    // The other component of the object is untouched by the removal.
    EXPECT_EQ(g->components().size(), 1u);
    EXPECT_TRUE(Ref<Recorder>(r));
}

// ---- hooks that change the lists the world is walking ----

namespace {
// Adds `adds` Linker components to its own object from the named hook: enough to move the
// component list to new storage while the world walks it.
class Grower : public Component {
    KF_COMPONENT(Grower)
    int adds = 16;
    // Picks which of the two hooks grows the list. The other then does nothing, so one destruction
    // logs "grew" once.
    bool onDisable = false;
    void OnDisable() override {
        if (onDisable) Grow();
    }
    void OnDestroy() override {
        if (!onDisable) Grow();
    }
    void Grow() {
        for (int i = 0; i < adds; ++i) gameObject().AddComponent<Linker>();
        g_log.push_back("grew");
    }
};

// Destroys another object at once from its OnDisable.
class Dropper : public Component {
    KF_COMPONENT(Dropper)
    Ref<GameObject> victim;
    // After the first call the reference is empty, so a later disabling does nothing.
    void OnDisable() override {
        if (GameObject* v = victim.get()) world()->DestroyImmediate(v);
    }
};

// Tries to destroy, at once, the object named by `target` from the hook named by `when`.
class SelfDestroyer : public Component {
    KF_COMPONENT(SelfDestroyer)
    Ref<GameObject> target;
    bool component = false;  // this component alone, instead of target
    std::string when = "Update";
    // A refused destruction returns to this hook with the component still alive, and the log entry
    // after the call is the proof.
    void Try(const char* hook) {
        if (when != hook) return;
        if (component) world()->DestroyImmediate(this);
        else if (GameObject* t = target.get()) world()->DestroyImmediate(t);
        g_log.push_back(std::string("survived ") + hook);
    }
    void Update() override { Try("Update"); }
    void OnDisable() override { Try("OnDisable"); }
    void OnDestroy() override { Try("OnDestroy"); }
};

// A module that makes modules the first time it runs, as lazily created modules do.
template <int N>
struct Lazy : WorldModule {
    explicit Lazy(World&) {}
};
// Makes five modules from inside the world's own walk over its modules. The number in Lazy makes
// five distinct types, each of which gets its own module.
struct Maker : WorldModule {
    World& w;
    explicit Maker(World& world) : w(world) {}
    void EarlyUpdate() override {
        w.Module<Lazy<1>>();
        w.Module<Lazy<2>>();
        w.Module<Lazy<3>>();
        w.Module<Lazy<4>>();
        w.Module<Lazy<5>>();
        g_log.push_back("maker");
    }
    void Render() override { g_log.push_back("maker.Render"); }
};

BOOST_DESCRIBE_STRUCT(Grower, (), (adds, onDisable))
BOOST_DESCRIBE_STRUCT(Dropper, (), (victim))
BOOST_DESCRIBE_STRUCT(SelfDestroyer, (), (target, component, when))
}  // namespace

TEST_F(WorldTest, HooksMayAddComponentsWhileTheirObjectOrComponentIsDestroyed) {
    // Removing the component alone (from OnDisable and from OnDestroy) and destroying the object.
    for (bool onDisable : {true, false}) {
        GameObject* g = world.CreateObject("g");
        auto* grower = g->AddComponent<Grower>();
        grower->onDisable = onDisable;
        g->RemoveComponentImmediate(grower);
        EXPECT_EQ(g->GetComponent<Grower>(), nullptr);
        // The sixteen added components stay and the grower is gone: growth during the removal must
        // not make it take out the wrong entry.
        EXPECT_EQ(g->components().size(), 16u) << onDisable;

        GameObject* h = world.CreateObject("h");
        Ref<GameObject> hh(h);
        h->AddComponent<Grower>()->onDisable = onDisable;
        // Sits behind the grower in the component list, so it is reached after that list has
        // grown. It must still get its OnDestroy.
        h->AddComponent<Recorder>()->tag = "after";
        world.DestroyImmediate(h);
        EXPECT_FALSE(hh);
    }
    // Two passes with two destructions each, one of the component alone and one of the whole
    // object.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "grew"), 4);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "after.OnDestroy"), 2);
}

TEST_F(WorldTest, AnOnDisableMayDestroyAnotherObjectOfTheSameDeactivation) {
    GameObject* root = world.CreateObject("root");
    auto* first = Make<Recorder>("first", "first", &root->transform());
    GameObject* second = world.CreateObject("second", &root->transform());
    Ref<GameObject> hs(second);
    // The deactivation reaches first before second, so second is destroyed while the world still
    // has it ahead in the same walk. The objects that remain are disabled and not destroyed.
    first->gameObject().AddComponent<Dropper>()->victim = second;
    second->AddComponent<Recorder>()->tag = "second";
    root->SetActive(false);
    EXPECT_FALSE(hs);
    EXPECT_EQ(Only(".OnDestroy"), (std::vector<std::string>{"second.OnDestroy"}));
}

TEST_F(WorldTest, AModuleMadeDuringAFrameJoinsItFromItsFirstPhase) {
    world.Module<Maker>();
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    EXPECT_NE(world.FindModule<Lazy<5>>(), nullptr);
    // Maker.Render still runs in the frame that lengthened the module list, and both phases run
    // once per frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"maker", "maker.Render", "maker", "maker.Render"}));
}

TEST_F(WorldTest, ImmediateDestructionOfARunningHooksTreeIsRefusedAndNamesTheCaller) {
    struct Case {
        const char* when;
        bool targetParent;  // the object's parent instead of the object itself
        bool component;
    } cases[] = {{"Update", false, false}, {"Update", true, false}, {"Update", false, true},
                 {"OnDisable", false, false}, {"OnDestroy", true, false}};
    for (const Case& c : cases) {
        g_log.clear();
        kf_support::TraceCapture cap;
        GameObject* parent = world.CreateObject("Parent");
        GameObject* g = world.CreateObject("Bomb", &parent->transform());
        auto* s = g->AddComponent<SelfDestroyer>();
        s->when = c.when;
        s->component = c.component;
        s->target = c.targetParent ? parent : g;
        Ref<Component> hs(s);
        // Triggers the attempt in the Update cases. In the others the hook's name does not match
        // and the step changes nothing; the two lines below trigger those.
        world.Step(1.0 / 60);
        if (std::string(c.when) == "OnDisable") g->SetActive(false);
        // Destroying the object itself goes ahead, since it is asked for from outside a hook. The
        // attempt its OnDestroy makes on the parent is what gets refused.
        if (std::string(c.when) == "OnDestroy") world.DestroyImmediate(g);  // refused inside: the parent
        const std::string what = std::string(c.when) + (c.targetParent ? " parent" : c.component ? " self" : "");
        EXPECT_EQ(g_log, (std::vector<std::string>{std::string("survived ") + c.when})) << what;
        ASSERT_EQ(cap.Errors().size(), 1u) << what;
        EXPECT_NE(cap.Errors()[0].find(std::string("called from SelfDestroyer.") + c.when + " on 'Parent/Bomb'"),
                  std::string::npos)
            << cap.Errors()[0];
        // The child is missing in the OnDestroy case alone, where the test itself destroyed it. In
        // the other cases the refusal has to leave it attached.
        EXPECT_EQ(parent->transform().childCount(), std::string(c.when) == "OnDestroy" ? 0 : 1) << what;
        if (std::string(c.when) == "Update") EXPECT_TRUE(hs) << what;
        // Also clears the way for the next case: a leftover root called Parent would add an index
        // to the path, and the error text would no longer read 'Parent/Bomb'.
        world.DestroyImmediate(parent);  // from outside any hook: done
        EXPECT_FALSE(hs) << what;
    }
}

TEST_F(WorldTest, DestroyImmediateOfAnotherTreeFromAHookIsAllowed) {
    GameObject* other = world.CreateObject("Other");
    Ref<GameObject> ho(other);
    auto* s = world.CreateObject("Bomb")->AddComponent<SelfDestroyer>();
    // The target is a root of its own, so its tree does not contain the object whose hook is
    // running.
    s->target = other;
    kf_support::TraceCapture cap;
    world.Step(1.0 / 60);
    EXPECT_FALSE(ho);
    EXPECT_TRUE(cap.Errors().empty());
}

// ---- serials and random streams belong to the world ----

namespace {
// Writes, each Update, its object's name and serial and one draw from each stream.
class Drawer : public Component {
    KF_COMPONENT(Drawer)
    std::vector<std::string>* out = nullptr;
    // One line holds everything that must repeat between runs: the name, the serial and both
    // draws. If any of it depended on earlier worlds, comparing the lists would show it.
    void Update() override {
        out->push_back(gameObject().name + "#" + std::to_string(ObjectSerial()) + ":" +
                       std::to_string(Random::Gameplay().Range(0, 1 << 30)) + "/" +
                       std::to_string(Random::Cosmetic().Range(0, 1 << 30)));
    }
};
BOOST_DESCRIBE_STRUCT(Drawer, (), ())

void Populate(World& w, int objects, std::vector<std::string>& out) {
    for (int i = 0; i < objects; ++i) {
        GameObject* g = w.CreateObject("d" + std::to_string(i));
        // Odd-numbered objects go under the first root, d0, so the world has both roots and
        // children.
        if (i % 2) g->transform().SetParent(&w.roots().front()->transform());
        // The component keeps the address of the list, so the list must stay in place for as long
        // as the world is stepped.
        g->AddComponent<Drawer>()->out = &out;
    }
}

// One short game in a world of its own: what it drew, in the order its hooks ran.
std::vector<std::string> RunGame(uint64_t seed, int objects) {
    std::vector<std::string> out;
    World w;
    // Has to come after the world is made, because the call seeds the streams of whichever world
    // is current.
    Random::Seed(seed);  // the current world's streams: this one's
    Populate(w, objects, out);
    for (int f = 0; f < 3; ++f) w.Step(1.0 / 60);
    return out;
}
}  // namespace

TEST(WorldSequence, AGameRunsTheSameWhateverTheProcessRanBefore) {
    const auto first = RunGame(7, 4);
    // Four objects draw once in each of three frames.
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first[0].substr(0, 5), "d0#2:");  // serials count from the world's start (the object is 1)
    RunGame(8, 9);  // another game in between, with more objects
    EXPECT_EQ(RunGame(7, 4), first);
}

TEST(WorldSequence, TwoLiveWorldsDrawFromTheirOwnStreams) {
    std::vector<std::string> outA, outB;
    World a;
    // Seeds through the world itself rather than through the current one, so the seeding of each
    // world stays separate while both are alive.
    a.SeedRandom(3);
    Populate(a, 3, outA);
    World b;
    b.SeedRandom(3);
    Populate(b, 3, outB);
    for (int f = 0; f < 3; ++f) {
        // The steps alternate, and b is the world made last. If both drew from one shared stream,
        // each would take part of the same sequence and the two lists would differ.
        a.Step(1.0 / 60);
        b.Step(1.0 / 60);
    }
    EXPECT_EQ(outA, outB);
    EXPECT_EQ(outA.size(), 9u);
}

// When a second world ends, the first answers again: its random streams, its objects.
TEST(WorldSequence, DestroyingANewerWorldMakesTheOneBeforeCurrentAgain) {
    World a;
    a.SeedRandom(5);
    const uint32_t expected = [] {
        World probe;
        probe.SeedRandom(5);
        return Random::Gameplay().NextU32();
    }();
    EXPECT_EQ(World::Current(), &a) << "a probe world ended inside the lambda";
    {
        World b;
        EXPECT_EQ(World::Current(), &b);
        {
            World c;
            c.MakeCurrent();
        }
        EXPECT_EQ(World::Current(), &b);
        a.MakeCurrent();  // made current again: b is the one before it now
        EXPECT_EQ(World::Current(), &a);
    }
    EXPECT_EQ(World::Current(), &a);
    EXPECT_EQ(Random::Gameplay().NextU32(), expected) << "the first world's own stream";
    GameObject* g = a.CreateObject("in_a");
    EXPECT_EQ(World::Current()->roots().back().get(), g);
    auto b = std::make_unique<World>();
    World c;
    b.reset();  // not current: the current world stays
    EXPECT_EQ(World::Current(), &c);
}

// The type records of this file's own components.
KF_TYPE(Recorder)
KF_TYPE(Early)
KF_TYPE(Late)
KF_TYPE(Linker)
KF_TYPE(Waiter)
KF_TYPE(Killer)
KF_TYPE(Spawner)
KF_TYPE(Grower)
KF_TYPE(Dropper)
KF_TYPE(SelfDestroyer)
KF_TYPE(Drawer)
KF_TYPE(Toggler)

// The tree's change count moves with every change a walk could see, and stays put for moves, so
// an answer kept with the count (a hit's targets) is found again exactly when it could differ.
TEST_F(WorldTest, TheTreeChangeCountMovesWithTheTreesShapeAndNotWithMoves) {
    GameObject* root = world.CreateObject("root");
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b");
    a->transform().SetParent(&root->transform(), false);
    b->transform().SetParent(&root->transform(), false);
    Recorder* rec = a->AddComponent<Recorder>();
    world.Step(1.0 / 60);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a component added", [&] { b->AddComponent<Recorder>(); }},
        {"a parent changed", [&] { b->transform().SetParent(&a->transform(), true); }},
        {"an object deactivated", [&] { a->SetActive(false); }},
        {"an object activated", [&] { a->SetActive(true); }},
        {"a sibling order changed", [&] { a->transform().SetSiblingIndex(1); }},
        {"a component destroyed", [&] { world.Destroy(rec); world.Step(1.0 / 60); }},
        {"a component removed at once", [&] { world.DestroyImmediate(b->GetComponent<Recorder>()); }},
        {"an object made", [&] { world.CreateObject("c"); }},
        {"a copy placed", [&] { world.Instantiate(*a, &root->transform()); }},
        {"an object destroyed", [&] { world.DestroyImmediate(b); }},
    };
    for (const auto& [what, change] : changes) {
        const uint64_t before = GameObject::TreeChangeCount();
        change();
        EXPECT_NE(GameObject::TreeChangeCount(), before) << what;
    }
    const uint64_t before = GameObject::TreeChangeCount();
    a->transform().SetPosition({1, 2, 3});
    a->transform().SetLocalEulerAngles({0, 30, 0});
    world.Step(1.0 / 60);
    EXPECT_EQ(GameObject::TreeChangeCount(), before) << "moves and a quiet frame are not shape changes";
}
