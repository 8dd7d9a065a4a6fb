// The world: scene roots, the frame loop, destruction, instantiation, routines, the clock and
// the random streams.
//
// One frame, in this order:
//   poll input (done by the app before Step) -> pending Starts -> modules' early work (UI clicks)
//   -> Update of all -> resume routines whose wait is over -> physics steps due -> LateUpdate of
//   all -> render -> end-of-frame destruction -> modules' end of frame.
// Inside a hook, components run by their type's order number, then by serial: the order in which
// they entered this world. Serials and random streams belong to the world, so a run repeats
// whatever the same process ran before it.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/hook_run.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/type_info.h"

namespace engine {

// A subsystem attached to a world (physics, UI events, rendering). Modules are called at their
// fixed points of the frame.
class WorldModule {
public:
    virtual ~WorldModule() = default;
    virtual void EarlyUpdate() {}              // before components' Update (UI clicks)
    virtual void PhysicsStep(double dt) {}     // after routines, before LateUpdate
    virtual void Render() {}                   // after LateUpdate
    virtual void EndFrame() {}                 // after destruction
    virtual void SceneCleared() {}             // after Clear destroyed every root (scene switch)
};


// The hooks the world dispatches to components.
// A resumed routine counts as its owner's hook.
enum class Hook { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy, OnApplicationPause, Routine };
const char* HookName(Hook h);

class World {
public:
    World();
    ~World();
    World(const World&) = delete;

    // The world game logic sees (singleton searches, routines, Tools, Random). Set by the
    // constructor and by every Step; when the current world is destroyed, the live world that
    // was current before it answers again (null when none is left).
    static World* Current();
    void MakeCurrent();

    // ---- objects ----
    // A new empty object (active) at the scene root, or under parent with a zero local placement.
    GameObject* CreateObject(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Takes ownership of a detached object tree and puts it under parent (the root when null),
    // then wakes it if it is active there: every hook sees the tree in place, and a tree under an
    // inactive parent does not wake. Every way of putting a new tree in the world ends here.
    GameObject* Adopt(std::unique_ptr<GameObject> obj, Transform* parent = nullptr);
    // Puts several detached trees at the root and wakes them in one pass (scene load): every
    // object is in the world before the first Awake, and Awakes follow the type order across all
    // of them.
    std::vector<GameObject*> AdoptAll(std::vector<std::unique_ptr<GameObject>> roots);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Objects of a template a copy leaves out (asked for every object below the template's root).
    using LeaveOut = std::function<bool(const GameObject&)>;
    // A detached copy of a hierarchy (a template, or an object in a world) with every
    // component's fields; references that point inside the original are re-pointed at the copy,
    // references outside stay. No hook runs: the copy is outside any world. resetLocal gives the
    // copy's root a zero local placement. An object leaveOut picks is not copied, nor anything
    // under it, and references to any of that come out empty (never pointing into the original).
    static std::unique_ptr<GameObject> Copy(const GameObject& tmpl, bool resetLocal = false,
                                            const LeaveOut& leaveOut = {});
    // Copy, then Adopt under parent. The copy keeps the template's active flag unless
    // forceActive, and its local placement unless resetLocal. `prepare` (when given) sees the
    // detached copy before it enters the world, so components it adds wake with the rest;
    // `leaveOut` as for Copy.
    GameObject* Instantiate(const GameObject& tmpl, Transform* parent, bool forceActive = false,
                            bool resetLocal = true, const std::function<void(GameObject&)>& prepare = {},
                            const LeaveOut& leaveOut = {});
    // Destroys at the end of the frame (after every late hook), or at the end of the first frame
    // whose clock reaches now + delay. Until then the object stays in its parent's child list.
    void Destroy(GameObject* obj, double delaySeconds = 0);
    // A component alone, also at the end of the frame (it may be running the current hook).
    void Destroy(Component* c);
    // Leaves the child list at once. Refused (logged as an error naming the caller, nothing
    // destroyed) while a hook of the component, or of a component in the object's tree, is
    // running: it would free the code that runs. Use Destroy there.
    void DestroyImmediate(GameObject* obj);
    void DestroyImmediate(Component* c);
    // Destroys every root (scene unload).
    void Clear();

    // ---- whole-scene lookups, in hierarchy order of the roots ----
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The object at a path as GameObject::Path() writes it: each '/'-separated segment is a
    // child's name, or "Name[k]" for the k-th (from 0) of the siblings named Name. A sibling
    // whose own name is the whole segment (brackets included) is taken first.
    GameObject* FindByPath(const std::string& path) const;

    // ---- frame ----
    void Step(double dt);
    void SendApplicationPause(bool paused);
    int64_t frameCount() const { return frame_; }
    double time() const { return time_; }
    float deltaTime() const { return dt_; }
    void SetMaximumDeltaTime(double s) { maxDt_ = s; }
    void SetTargetFrameRate(int fps) { targetFps_ = fps; }
    int targetFrameRate() const { return targetFps_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }

    // ---- modules ----
    template <class M>
    M& Module();
    template <class M>
    M* FindModule() const;
    void AddModule(std::type_index t, std::unique_ptr<WorldModule> m);

    // ---- routines ----
    void StartRoutine(Component* owner, Routine r);
    void StopRoutines(Component* owner);
    size_t RoutineCount() const { return routines_.size(); }

    // ---- random streams (Random::Gameplay / Random::Cosmetic while this world is current) ----
    RandomStream& gameplayRandom() { return gameplay_; }
    RandomStream& cosmeticRandom() { return cosmetic_; }
    // Seeds both streams (the cosmetic one with a seed derived from seed).
    void SeedRandom(uint64_t seed);

    // ---- diagnostics ----
    // Called just before every hook the world dispatches to a component, in dispatch order
    // (tests and tracing tools; empty by default).
    using HookProbe = std::function<void(const Component&, Hook)>;
    void SetHookProbe(HookProbe probe) {
        probe_ = std::move(probe);
        probing_ = static_cast<bool>(probe_);
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct RoutineEntry {
        Ref<Component> owner;
        Component* ownerRaw;
        Routine::Handle handle;
        bool killed = false;
        int32_t next = -1;  // the owner's next routine entry
    };
    struct PendingDestroy {
        Ref<GameObject> obj;
        double deadline;
    };

    // One hook call on the stack of hooks being dispatched (innermost first).
    struct HookCall {
        Component* c;
        Hook hook;
        const HookCall* outer;
    };
    // A stretch of a hook list [begin, end) walked by one loop: the type's own (HookRunLoops)
    // when every component in it is exactly of that type, else the world's (loop null).
    struct HookSpan {
        uint32_t begin, end;
        size_t (*loop)(const HookRun&, size_t);
    };
    template <class F>
    void Dispatch(Component* c, Hook hook, F&& call);
    // The running hook whose component is c or lies in obj's tree (null when none).
    const HookCall* RunningHookIn(const GameObject* obj, const Component* c) const;
    bool RefuseWhileRunning(const GameObject* obj, const Component* c, const char* what) const;
    void EnterWorld(GameObject* g);
    void EnterWorld(Component* c);
    void WakeComponent(Component* c);
    void RetireComponent(Component* c);
    void RegisterHooks(Component* c);
    void UnregisterHooks(Component* c);
    // Brings c's entries in the hook lists up to date with its started flag and its object's
    // activity (called wherever either changes).
    void SyncHookEntries(Component* c);
    void MergePending();
    void RunStarts();
    void RunHook(int which);
    // Gives each component of a merged list its place in it, and splits the list into spans for
    // WalkHookList: one pass, as each component is read once.
    static void NumberAndSpan(const std::vector<HookEntry>& list, int which, std::vector<HookSpan>& spans);
    template <Hook H>
    void WalkHookList(std::vector<HookEntry>& list, const std::vector<HookSpan>& spans);
    void ResumeRoutines();
    void RelinkRoutines();
    void FlushDestroy();
    void DestroyTree(GameObject* obj);
    // Brings these trees' activeInHierarchy up to date and runs the hooks that follow: OnDisable
    // for what turned off, then Awake/OnEnable for what turned on, by type order number and then
    // hierarchy order.
    void UpdateActivation(std::span<GameObject* const> roots);
    struct ActivationLists {
        std::vector<GameObject*> on, off;
        std::vector<std::pair<int64_t, Component*>> keyed;  // (type order, position) -> component
        std::vector<Ref<Component>> refs;
    };
    void RefreshActive(GameObject* obj, bool parentActive, ActivationLists& lists);
    void ApplyActivation(ActivationLists& lists);
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, RemapTable& map,
                                                 std::vector<Component*>& made, const LeaveOut& leaveOut);

    std::vector<std::unique_ptr<GameObject>> roots_;
    // Hook lists, sorted by (order, creation seq); a component leaving nulls its own slot, and
    // the nulls are compacted at the next merge.
    std::vector<HookEntry> hooks_[2];  // 0 Update, 1 LateUpdate
    std::vector<HookEntry> pending_[2];
    std::vector<HookSpan> spans_[2];  // of hooks_, rebuilt with each merge
    bool hooksHoled_[2] = {false, false};
    int walking_[2] = {0, 0};  // walks of each list in progress (nested when a hook steps the world)
    // Woken components waiting for their first frame; handles, so destruction needs no search.
    std::vector<Ref<Component>> startPending_;
    // Woken components that were not active and enabled at their first frame (views kept
    // hidden, disabled components): looked at every frame, started once they are.
    std::vector<Ref<Component>> startWaiting_;
    // RunStarts' working lists, kept so that their storage is reused from frame to frame.
    std::vector<Component*> startLive_;
    std::vector<Ref<Component>> startRefs_;
    // UpdateActivation's working lists, one set per nesting level (a hook it runs may activate
    // more objects), so that building a level reuses their storage instead of allocating.
    std::vector<std::unique_ptr<ActivationLists>> activationLists_;
    size_t activationDepth_ = 0;
    std::vector<RoutineEntry> routines_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldModule>>> modules_;
    Input input_;
    int64_t frame_ = 0;
    double time_ = 0;
    float dt_ = 0;
    double maxDt_ = 1.0 / 3.0;
    int targetFps_ = -1;
    int resuming_ = -1;
    uint64_t serial_ = 0;  // the last serial handed to an object or component entering the world
    RandomStream gameplay_{Random::kGameplayStartSeed};
    RandomStream cosmetic_{Random::kCosmeticStartSeed};
    const HookCall* running_ = nullptr;
    HookProbe probe_;
    bool probing_ = false;  // probe_ is set (read by the types' own hook loops)
};

// ---- templates ----

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& r : roots_)
        if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& r : roots_) {
        auto v = r->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}

template <class M>
M* World::FindModule() const {
    for (const auto& [t, m] : modules_)
        if (t == std::type_index(typeid(M))) return static_cast<M*>(m.get());
    return nullptr;
}

template <class M>
M& World::Module() {
    if (M* m = FindModule<M>()) return *m;
    auto m = std::make_unique<M>(*this);
    M* raw = m.get();
    AddModule(std::type_index(typeid(M)), std::move(m));
    return *raw;
}

}  // namespace engine
