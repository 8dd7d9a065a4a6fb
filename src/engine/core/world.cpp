#include "engine/core/world.h"

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/type_info.h"

namespace engine {
namespace {
World* g_current = nullptr;
// The live worlds, most recently made current last: when the current world ends, the one made
// current before it (and still alive) answers again. Worlds nest (a check or a test builds a
// second one beside the game's), and game logic finds its world through Current().
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
// Resuming a routine compares float-derived deadlines: a wait of 0.1f is 0.10000000149 as a
// double, so the clock is allowed to fall this short of the deadline.
constexpr double kTimeEpsilon = 1e-6;

bool HookBefore(const Component* a, const Component* b);
}  // namespace

namespace routine_detail {
double Now() { return g_current ? g_current->time() : 0.0; }
int64_t Frame() { return g_current ? g_current->frameCount() : 0; }
}  // namespace routine_detail

World::World() { MakeCurrent(); }

World::~World() {
    Clear();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    modules_.clear();
    std::vector<World*>& live = LiveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (g_current == this) g_current = live.empty() ? nullptr : live.back();
}

World* World::Current() { return g_current; }
void World::MakeCurrent() {
    if (g_current == this) return;  // every frame: the common case costs one compare
    std::vector<World*>& live = LiveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    live.push_back(this);
    g_current = this;
}

void World::SeedRandom(uint64_t seed) { Random::SeedPair(gameplay_, cosmetic_, seed); }

const char* HookName(Hook h) {
    switch (h) {
        case Hook::Awake: return "Awake";
        case Hook::OnEnable: return "OnEnable";
        case Hook::Start: return "Start";
        case Hook::Update: return "Update";
        case Hook::LateUpdate: return "LateUpdate";
        case Hook::OnDisable: return "OnDisable";
        case Hook::OnDestroy: return "OnDestroy";
        case Hook::OnApplicationPause: return "OnApplicationPause";
        case Hook::Routine: return "routine";
    }
    return "?";
}

// Every call into a component's hooks goes through here: the stack of running hooks is what
// immediate destruction checks against.
template <class F>
void World::Dispatch(Component* c, Hook hook, F&& call) {
    if (probe_) probe_(*c, hook);
    HookCall frame{c, hook, running_};
    running_ = &frame;
    call();
    running_ = frame.outer;
}

const World::HookCall* World::RunningHookIn(const GameObject* obj, const Component* c) const {
    for (const HookCall* h = running_; h; h = h->outer) {
        if (c && h->c == c) return h;
        if (obj)
            for (const GameObject* g = h->c->go_; g; g = g->parent_)
                if (g == obj) return h;
    }
    return nullptr;
}

bool World::RefuseWhileRunning(const GameObject* obj, const Component* c, const char* what) const {
    const HookCall* h = RunningHookIn(obj, c);
    if (!h) return false;
    const std::string target = obj ? "'" + obj->Path() + "'" : c->Type().name + " on '" + c->go_->Path() + "'";
    Log::Error(std::string(what) + " of " + target + " refused: called from " + h->c->Type().name + "." +
               HookName(h->hook) + " on '" + h->c->go_->Path() +
               "', which would be destroyed while it runs; use Destroy (end of frame) there");
    return true;
}

// ---- objects ----

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    return Adopt(std::make_unique<GameObject>(name), parent);
}

void World::EnterWorld(Component* c) { c->serial_ = ++serial_; }

void World::EnterWorld(GameObject* g) {
    g->world_ = this;
    g->serial_ = ++serial_;
    for (auto& c : g->components_) EnterWorld(c.get());
    for (auto& ch : g->children_) EnterWorld(ch.get());
}

GameObject* World::Adopt(std::unique_ptr<GameObject> obj, Transform* parent) {
    GameObject* raw = obj.get();
    if (parent && parent->gameObject().world_ != this) {
        // A prefab template (or another world's object) outlives this world: what hung under it
        // would be torn down after the world it belongs to.
        Log::Error("cannot place '" + raw->name + "' under '" + parent->gameObject().name +
                   "': that object is not in this world (a prefab template?); it is placed at the scene root");
        parent = nullptr;
    }
    EnterWorld(raw);
    object_detail::NoteTreeChange();
    if (parent) {
        raw->parent_ = &parent->gameObject();
        raw->parent_->children_.push_back(std::move(obj));
    } else {
        raw->parent_ = nullptr;
        roots_.push_back(std::move(obj));
    }
    raw->transform_.ParentChanged();
    UpdateActivation({&raw, 1});
    return raw;
}

std::vector<GameObject*> World::AdoptAll(std::vector<std::unique_ptr<GameObject>> roots) {
    std::vector<GameObject*> out;
    for (auto& r : roots) {
        if (!r) continue;
        GameObject* raw = r.get();
        EnterWorld(raw);
        raw->parent_ = nullptr;
        roots_.push_back(std::move(r));
        out.push_back(raw);
    }
    if (!out.empty()) object_detail::NoteTreeChange();
    UpdateActivation(out);
    return out;
}

namespace {
// What references into a left-out part of a template are re-pointed at: an object of no type a
// reference can hold, so the re-pointed reference comes out empty.
Object& LeftOutMark() {
    struct Mark final : Object {};
    static Mark mark;
    return mark;
}

void MapLeftOut(const GameObject& g, RemapTable& map) {
    map.Add(&g, &LeftOutMark());
    for (const auto& c : g.components()) map.Add(c.get(), &LeftOutMark());
    for (const auto& ch : g.children()) MapLeftOut(*ch, map);
}
}  // namespace

std::unique_ptr<GameObject> World::CloneTree(const GameObject& src, RemapTable& map, std::vector<Component*>& made,
                                             const LeaveOut& leaveOut) {
    auto g = std::make_unique<GameObject>(src.name);
    g->activeSelf_ = src.activeSelf_;
    g->transform_.SetLocalPosition(src.transform_.localPosition());
    g->transform_.SetLocalRotation(src.transform_.localRotation());
    g->transform_.SetLocalScale(src.transform_.localScale());
    map.Add(&src, g.get());
    g->components_.reserve(src.components_.size());
    for (const auto& c : src.components_) {
        if (c->destroyed_) continue;
        auto copy = c->Type().clone(*c);
        copy->go_ = g.get();
        copy->type_ = &copy->Type();
        map.Add(c.get(), copy.get());
        made.push_back(copy.get());
        g->components_.push_back(std::move(copy));
    }
    g->children_.reserve(src.children_.size());
    for (const auto& ch : src.children_) {
        if (leaveOut && leaveOut(*ch)) {
            MapLeftOut(*ch, map);
            continue;
        }
        auto cc = CloneTree(*ch, map, made, leaveOut);
        cc->parent_ = g.get();
        g->children_.push_back(std::move(cc));
    }
    return g;
}

std::unique_ptr<GameObject> World::Copy(const GameObject& tmpl, bool resetLocal, const LeaveOut& leaveOut) {
    // The working lists of the last copy on this thread, reused: a tower of a few hundred parts
    // otherwise regrows them on every copy, and large blocks freed and taken again make the
    // allocator sweep its small-block caches. A copy runs no hook, so only a remap that copies
    // again would nest; it gets lists of its own.
    struct Scratch {
        RemapTable map;
        std::vector<Component*> made;
        bool busy = false;
    };
    thread_local Scratch scratch;
    Scratch local;
    Scratch& use = scratch.busy ? local : scratch;
    use.busy = true;
    struct Done {
        Scratch& s;
        ~Done() {
            s.map.Clear();
            s.made.clear();
            s.busy = false;
        }
    } done{use};
    RemapTable& map = use.map;
    std::vector<Component*>& made = use.made;
    auto copy = CloneTree(tmpl, map, made, leaveOut);
    map.Seal();
    // Second pass: references into the template now point into the copy.
    for (Component* c : made)
        if (auto fn = c->Type().remap) fn(c, map);
    if (resetLocal) {
        copy->transform_.SetLocalPosition({});
        copy->transform_.SetLocalRotation({});
        copy->transform_.SetLocalScale(Vec3::One());
    }
    return copy;
}

GameObject* World::Instantiate(const GameObject& tmpl, Transform* parent, bool forceActive, bool resetLocal,
                               const std::function<void(GameObject&)>& prepare, const LeaveOut& leaveOut) {
    auto copy = Copy(tmpl, resetLocal, leaveOut);
    if (forceActive) copy->activeSelf_ = true;
    if (prepare) prepare(*copy);
    return Adopt(std::move(copy), parent);
}

void World::Destroy(GameObject* obj, double delay) {
    if (!obj || obj->world_ != this) return;
    destroyQueue_.push_back({Ref<GameObject>(obj), time_ + std::max(0.0, delay)});
}

void World::Destroy(Component* c) {
    if (!c || !c->go_ || c->go_->world_ != this) return;
    componentDestroyQueue_.emplace_back(c);
}

void World::DestroyImmediate(Component* c) {
    if (c && c->go_ && c->go_->world_ == this) c->go_->RemoveComponentImmediate(c);
}

void World::RetireComponent(Component* c) {
    if (c->destroyed_) return;
    if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        Dispatch(c, Hook::OnDisable, [c] { c->OnDisable(); });
    }
    StopRoutines(c);
    if (c->awoken_) Dispatch(c, Hook::OnDestroy, [c] { c->OnDestroy(); });
    c->destroyed_ = true;
    object_detail::NoteTreeChange();
    UnregisterHooks(c);
}

void World::DestroyTree(GameObject* obj) {
    // The hooks run here may add or remove components and children of the tree: walk by index,
    // and pass again until a pass finds nothing left (each component and object goes once).
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < obj->components_.size(); ++i) {
            Component* c = obj->components_[i].get();
            if (c->destroyed_) continue;
            RetireComponent(c);
            again = true;
        }
    }
    obj->retired_ = true;
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < obj->children_.size(); ++i) {
            GameObject* ch = obj->children_[i].get();
            if (ch->retired_) continue;
            DestroyTree(ch);
            again = true;
        }
    }
}

void World::DestroyImmediate(GameObject* obj) {
    if (!obj || obj->world_ != this) return;
    if (RefuseWhileRunning(obj, nullptr, "DestroyImmediate")) return;
    if (obj->activeInHierarchy_) {
        obj->activeSelf_ = false;
        UpdateActivation({&obj, 1});
    }
    DestroyTree(obj);
    auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& u) { return u.get() == obj; });
    if (it != list.end()) list.erase(it);  // deletes the subtree
}

void World::Clear() {
    // From the last root back. Called from a hook, the roots holding a running hook stay (and
    // are logged).
    for (;;) {
        GameObject* victim = nullptr;
        for (size_t i = roots_.size(); i-- > 0 && !victim;)
            if (!RunningHookIn(roots_[i].get(), nullptr)) victim = roots_[i].get();
        if (!victim) break;
        DestroyImmediate(victim);
    }
    if (!roots_.empty()) RefuseWhileRunning(roots_.back().get(), nullptr, "Clear");
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->SceneCleared();
}

namespace {
// The child a path segment names among `list` (see FindByPath).
GameObject* FindSegment(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view part) {
    for (const auto& g : list)
        if (g->name == part) return g.get();
    // "Name[k]": the k-th sibling named Name.
    if (part.size() < 4 || part.back() != ']') return nullptr;
    const size_t open = part.rfind('[');
    if (open == std::string_view::npos || open == 0 || open + 2 > part.size() - 1) return nullptr;
    size_t k = 0;
    for (size_t i = open + 1; i + 1 < part.size(); ++i) {
        const char ch = part[i];
        if (ch < '0' || ch > '9' || k > 1'000'000) return nullptr;
        k = k * 10 + static_cast<size_t>(ch - '0');
    }
    const std::string_view base = part.substr(0, open);
    for (const auto& g : list)
        if (g->name == base && k-- == 0) return g.get();
    return nullptr;
}
}  // namespace

GameObject* World::FindByPath(const std::string& path) const {
    const std::vector<std::unique_ptr<GameObject>>* list = &roots_;
    GameObject* cur = nullptr;
    std::string_view rest = path;
    for (;;) {
        const size_t end = rest.find('/');
        cur = FindSegment(*list, rest.substr(0, end));
        if (!cur || end == std::string_view::npos) return cur;
        list = &cur->children_;
        rest.remove_prefix(end + 1);
    }
}

// ---- activation ----

void World::RefreshActive(GameObject* obj, bool parentActive, ActivationLists& lists) {
    bool now = parentActive && obj->activeSelf_;
    if (now != obj->activeInHierarchy_) {
        obj->activeInHierarchy_ = now;
        object_detail::NoteTreeChange();
        // At once, before any hook of this activation runs: a dispatch loop in progress skips
        // what a hook turned off, as it did when it read the object's flag.
        for (auto& c : obj->components_) SyncHookEntries(c.get());
        (now ? lists.on : lists.off).push_back(obj);
    }
    for (auto& c : obj->children_) RefreshActive(c.get(), now, lists);
}

void World::WakeComponent(Component* c) {
    if (c->destroyed_ || !c->go_->activeInHierarchy_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        RegisterHooks(c);
        Dispatch(c, Hook::Awake, [c] { c->Awake(); });
    }
    if (c->enabled && !c->enabledNotified_ && !c->destroyed_ && c->go_->activeInHierarchy_) {
        c->enabledNotified_ = true;
        Dispatch(c, Hook::OnEnable, [c] { c->OnEnable(); });
    }
}

void World::UpdateActivation(std::span<GameObject* const> roots) {
    if (activationLists_.size() <= activationDepth_) activationLists_.push_back(std::make_unique<ActivationLists>());
    ActivationLists& lists = *activationLists_[activationDepth_++];
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{activationDepth_};
    lists.on.clear();
    lists.off.clear();
    for (GameObject* g : roots) RefreshActive(g, g->parent_ ? g->parent_->activeInHierarchy_ : true, lists);
    ApplyActivation(lists);
}

void World::ApplyActivation(ActivationLists& lists) {
    if (!lists.off.empty()) {
        // By handle: an OnDisable may destroy another object of the list.
        lists.refs.clear();
        for (GameObject* g : lists.off)
            for (auto& c : g->components_) lists.refs.emplace_back(c.get());
        for (auto& r : lists.refs) {
            Component* c = r.get();
            if (!c) continue;
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                Dispatch(c, Hook::OnDisable, [c] { c->OnDisable(); });
            }
            StopRoutines(c);
        }
    }
    lists.refs.clear();
    if (lists.on.empty()) return;
    // Creation order inside one activation: by type order number, then hierarchy order. The key
    // carries both, so a plain sort gives the stable order without a merge buffer, and the type
    // is looked up once per component rather than once per comparison.
    lists.keyed.clear();
    for (GameObject* g : lists.on)
        for (auto& c : g->components_) {
            const int64_t position = static_cast<int64_t>(lists.keyed.size());
            lists.keyed.emplace_back(static_cast<int64_t>(c->Type().order) * (int64_t{1} << 32) + position, c.get());
        }
    std::sort(lists.keyed.begin(), lists.keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, c] : lists.keyed) lists.refs.emplace_back(c);
    for (auto& r : lists.refs)
        if (Component* c = r.get()) WakeComponent(c);
    lists.refs.clear();
}

// ---- hooks ----

namespace {
bool HookBefore(const Component* a, const Component* b) {
    int oa = a->hookOrder(), ob = b->hookOrder();
    if (oa != ob) return oa < ob;
    return a->ObjectSerial() < b->ObjectSerial();
}
}  // namespace

void World::SyncHookEntries(Component* c) {
    const bool live = c->started_ && c->go_->activeInHierarchy_;
    for (int i = 0; i < 2; ++i) {
        const int32_t slot = c->hookSlot_[i];
        if (slot < 0) continue;
        auto& list = c->hookSlotPending_[i] ? pending_[i] : hooks_[i];
        if (static_cast<size_t>(slot) < list.size() && list[slot].c == c) list[slot].live = live;
    }
}

void World::RegisterHooks(Component* c) {
    c->order_ = c->Type().order;
    c->hookMask_ = c->Type().hooks;
    c->exactType_ = c->Type().cppType != nullptr && typeid(*c) == *c->Type().cppType;
    uint32_t mask = c->hookMask_;
    for (int i = 0; i < 2; ++i) {
        if (!(mask & (i == 0 ? kHookUpdate : kHookLateUpdate))) continue;
        c->hookSlot_[i] = static_cast<int32_t>(pending_[i].size());
        c->hookSlotPending_[i] = true;
        pending_[i].push_back({c, c->started_ && c->go_->activeInHierarchy_});
    }
    startPending_.emplace_back(c);  // every component is "started" once, Start called if it has one
}

void World::UnregisterHooks(Component* c) {
    if (!c->awoken_) return;
    for (int i = 0; i < 2; ++i) {
        const int32_t slot = c->hookSlot_[i];
        if (slot < 0) continue;
        auto& list = c->hookSlotPending_[i] ? pending_[i] : hooks_[i];
        if (static_cast<size_t>(slot) < list.size() && list[slot].c == c) list[slot] = {nullptr, false};
        hooksHoled_[i] = true;
        c->hookSlot_[i] = -1;
    }
}

void World::MergePending() {
    for (int i = 0; i < 2; ++i) {
        auto& list = hooks_[i];
        auto& p = pending_[i];
        // Untouched since the last merge: nothing to compact or re-number. A list being walked
        // (a hook that steps the world again) is merged after its walk.
        if ((!hooksHoled_[i] && p.empty()) || walking_[i] > 0) continue;
        hooksHoled_[i] = false;
        const auto gone = [](const HookEntry& e) { return e.c == nullptr; };
        const auto before = [](const HookEntry& a, const HookEntry& b) { return HookBefore(a.c, b.c); };
        list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
        p.erase(std::remove_if(p.begin(), p.end(), gone), p.end());
        size_t mid = list.size();
        list.insert(list.end(), p.begin(), p.end());
        p.clear();
        std::stable_sort(list.begin() + mid, list.end(), before);
        std::inplace_merge(list.begin(), list.begin() + mid, list.end(), before);
        NumberAndSpan(list, i, spans_[i]);
    }
}

void World::NumberAndSpan(const std::vector<HookEntry>& list, int which, std::vector<HookSpan>& spans) {
    spans.clear();
    const TypeInfo* spanType = nullptr;  // of the last span when it has a loop of its own
    for (size_t k = 0; k < list.size(); ++k) {
        Component* c = list[k].c;
        c->hookSlot_[which] = static_cast<int32_t>(k);
        c->hookSlotPending_[which] = false;
        const TypeInfo* type = &c->TypeOnObject();
        auto* loop = c->exactType_ ? type->hookLoop[which] : nullptr;
        if (!loop) type = nullptr;
        const auto at = static_cast<uint32_t>(k);
        // Components the world's loop calls share a span whatever their types (their type is
        // taken as null, so any change to or from a loop of its own starts a span).
        if (spans.empty() || type != spanType) spans.push_back({at, at, loop});
        spans.back().end = at + 1;
        spanType = type;
    }
}

void World::RunStarts() {
    if (startPending_.empty() && startWaiting_.empty()) return;
    startLive_.clear();
    for (auto& r : startPending_)
        if (Component* c = r.get()) startLive_.push_back(c);
    startPending_.clear();
    // Waiting ones enabled since join this batch; the rest keep waiting (in their order).
    size_t keep = 0;
    for (size_t i = 0; i < startWaiting_.size(); ++i) {
        Component* c = startWaiting_[i].get();
        if (!c || c->started_) continue;
        if (c->isActiveAndEnabled()) startLive_.push_back(c);
        else startWaiting_[keep++] = startWaiting_[i];
    }
    startWaiting_.erase(startWaiting_.begin() + static_cast<std::ptrdiff_t>(keep), startWaiting_.end());
    if (startLive_.empty()) return;
    std::stable_sort(startLive_.begin(), startLive_.end(), HookBefore);
    // By handle, by index: a Start may destroy components of the batch, or wake new ones (they
    // start next frame).
    startRefs_.assign(startLive_.begin(), startLive_.end());
    for (size_t i = 0; i < startRefs_.size(); ++i) {
        Component* c = startRefs_[i].get();
        if (!c || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            startWaiting_.emplace_back(c);  // starts when it is first enabled
            continue;
        }
        c->started_ = true;
        SyncHookEntries(c);
        if (c->Type().hooks & kHookStart) Dispatch(c, Hook::Start, [c] { c->Start(); });
    }
    startRefs_.clear();
}

void World::RunHook(int which) {
    MergePending();
    if (which == 0) WalkHookList<Hook::Update>(hooks_[0], spans_[0]);
    else WalkHookList<Hook::LateUpdate>(hooks_[1], spans_[1]);
}

// The per-frame hot loop, one instance per hook so the choice of hook costs nothing per
// component. While it walks a list that list and its spans are never rebuilt (MergePending
// leaves a list being walked alone), so their storage stays put and their data and sizes are
// read once; a component that leaves meanwhile only empties its entry. A span of one type is
// handed to that type's loop, which stops early only when a probe was set meanwhile: the rest
// of the span is then called here, probe first.
template <Hook H>
void World::WalkHookList(std::vector<HookEntry>& list, const std::vector<HookSpan>& spans) {
    const int which = H == Hook::Update ? 0 : 1;
    ++walking_[which];
    HookEntry* const entries = list.data();
    const size_t n = list.size();
    // One frame of the running-hook stack for the whole walk, naming each component as it is
    // called: what a Dispatch per component would push, without building it every time.
    HookCall frame{nullptr, H, running_};
    running_ = &frame;
    HookRun run{entries, 0, n, &frame.c, &probing_};
    for (const HookSpan& span : spans) {
        size_t i = span.begin;
        if (span.loop) {
            run.end = span.end;
            i = span.loop(run, i);
        }
        for (; i < span.end; ++i) {
            PrefetchHookEntry(entries, i, n);
            const HookEntry e = entries[i];
            if (!e.live) continue;
            Component* c = e.c;
            if (!c->enabled) continue;
            if (probe_) {
                // Called before the hook's frame is on the stack, as Dispatch calls it.
                running_ = frame.outer;
                probe_(*c, H);
                running_ = &frame;
            }
            frame.c = c;
            if constexpr (H == Hook::Update) c->Update();
            else c->LateUpdate();
        }
    }
    running_ = frame.outer;
    --walking_[which];
}

// ---- routines ----

void World::StartRoutine(Component* owner, Routine r) {
    Routine::Handle h = r.Release();
    if (!h) return;
    routines_.push_back({Ref<Component>(owner), owner, h, false, owner->routineHead_});
    size_t idx = routines_.size() - 1;
    owner->routineHead_ = static_cast<int32_t>(idx);
    int prev = resuming_;
    resuming_ = static_cast<int>(idx);
    h.resume();
    resuming_ = prev;
    RoutineEntry& e = routines_[idx];
    if (e.handle && (e.handle.done() || e.killed)) {
        e.handle.destroy();
        e.handle = {};
    }
}

void World::StopRoutines(Component* owner) {
    // Along the owner's own chain; it ends at an entry that is not the owner's (a head left over
    // from before the entries were compacted).
    for (int32_t i = owner->routineHead_; i >= 0 && static_cast<size_t>(i) < routines_.size();
         i = routines_[i].next) {
        RoutineEntry& e = routines_[i];
        if (e.ownerRaw != owner) break;
        if (!e.handle) continue;
        if (static_cast<int>(i) == resuming_) {
            e.killed = true;  // destroyed once it suspends
        } else {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void World::ResumeRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!routines_[i].handle) continue;
        Component* owner = routines_[i].owner.get();
        if (!owner || !owner->go_->activeInHierarchy_ || owner->destroyed_) {
            routines_[i].handle.destroy();
            routines_[i].handle = {};
            continue;
        }
        auto& pr = routines_[i].handle.promise();
        if (frame_ <= pr.wakeAfterFrame || time_ + kTimeEpsilon < pr.wakeTime) continue;
        resuming_ = static_cast<int>(i);
        Routine::Handle h = routines_[i].handle;
        Dispatch(owner, Hook::Routine, [h]() mutable { h.resume(); });
        resuming_ = -1;
        RoutineEntry& e = routines_[i];
        if (e.handle && (e.handle.done() || e.killed)) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    RelinkRoutines();
}

void World::RelinkRoutines() {
    bool finished = false;
    for (RoutineEntry& e : routines_) {
        if (e.handle) continue;
        finished = true;
        if (Component* owner = e.owner.get()) owner->routineHead_ = -1;
    }
    if (!finished) return;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.handle; }),
                    routines_.end());
    // Entries left have live owners (an owner's routines stop when it is destroyed); the check
    // only keeps a dangling owner from being touched.
    for (RoutineEntry& e : routines_)
        if (Component* owner = e.owner.get()) owner->routineHead_ = -1;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        Component* owner = e.owner.get();
        if (!owner) continue;
        e.next = owner->routineHead_;
        owner->routineHead_ = static_cast<int32_t>(i);
    }
}

// ---- destruction ----

void World::FlushDestroy() {
    std::vector<Ref<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& r : comps)
        if (Component* c = r.get()) c->go_->RemoveComponentImmediate(c);
    // Destroying may queue more (OnDestroy handlers); loop until nothing due is left.
    for (int guard = 0; guard < 64 && !destroyQueue_.empty(); ++guard) {
        std::vector<PendingDestroy> due, later;
        for (auto& d : destroyQueue_) (d.deadline <= time_ + kTimeEpsilon ? due : later).push_back(d);
        destroyQueue_ = std::move(later);
        if (due.empty()) break;
        for (auto& d : due)
            if (GameObject* g = d.obj.get()) DestroyImmediate(g);
    }
}

// ---- frame ----

void World::Step(double dt) {
    MakeCurrent();
    if (dt < 0) dt = 0;
    if (dt > maxDt_) dt = maxDt_;
    dt_ = static_cast<float>(dt);
    time_ += dt;
    ++frame_;
    Trace::SetClock(frame_, time_);
    input_.BeginFrame();
    RunStarts();
    // By index: a hook may create a module (Module<M>() on first use), which grows the list; the
    // new module takes part from its first phase on.
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->EarlyUpdate();
    RunHook(0);
    ResumeRoutines();
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->PhysicsStep(dt);
    RunHook(1);
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->Render();
    FlushDestroy();
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->EndFrame();
}

void World::SendApplicationPause(bool paused) {
    std::vector<Ref<Component>> all;
    for (auto& r : roots_)
        r->Walk(
            [&](GameObject& g) {
                for (auto& c : g.components_) all.emplace_back(c.get());
                return true;
            },
            false);
    for (auto& r : all)
        if (Component* c = r.get())
            if (c->awoken_ && c->isActiveAndEnabled())
                Dispatch(c, Hook::OnApplicationPause, [c, paused] { c->OnApplicationPause(paused); });
}

void World::AddModule(std::type_index t, std::unique_ptr<WorldModule> m) { modules_.emplace_back(t, std::move(m)); }

// ---- input ----

void Input::BeginFrame() {
    pressed_ = rawDown_ && !held_;
    released_ = !rawDown_ && held_;
    held_ = rawDown_;
    pos_ = rawPos_;
    touches_.clear();
    if (held_ || released_) {
        Touch t;
        t.position = pos_;
        t.phase = pressed_ ? Touch::Phase::Began : (released_ ? Touch::Phase::Ended : Touch::Phase::Moved);
        touches_.push_back(t);
    }
}

}  // namespace engine
