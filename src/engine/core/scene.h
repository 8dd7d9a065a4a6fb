// Scene objects, their transforms and components.
//
// The scene owns every object: a parent owns its children, the world owns the roots. Child order
// is the order of the child list; every walk is depth-first pre-order (the object, then its
// children in order).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json_fwd.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_info.h"

namespace engine {

class World;
class GameObject;
class Transform;
struct TypeInfo;

// Lifecycle hooks. Each runs only while the component's object is active in the hierarchy
// (and, for the per-frame hooks, while the component is enabled).
class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled(o.enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // Creation: once, when the object is first active in the hierarchy. At scene load every
    // component's Awake runs before any Start.
    virtual void Awake() {}
    // Once, just before the component's first Update (at the start of the next frame).
    virtual void Start() {}
    // Every frame, in hook order (type order number, then the order the components entered the
    // world: ObjectSerial).
    virtual void Update() {}
    // Every frame after all per-frame work: updates, routines and physics.
    virtual void LateUpdate() {}
    // Each time the object becomes active in the hierarchy (after Awake the first time).
    virtual void OnEnable() {}
    // Each time the object stops being active in the hierarchy, and before OnDestroy.
    virtual void OnDisable() {}
    // When the component is destroyed (its object destroyed, or the component alone).
    virtual void OnDestroy() {}
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) {}
    // Pseudo-fields answered by `print` besides the reflected ones (UI components add theirs).
    virtual bool PseudoField(const std::string& name, Json& out) const { return false; }

    virtual const TypeInfo& Type() const = 0;
    // Type(), without the virtual call once the component is on an object (noted there): the
    // type searches (GetComponent and the like) ask it of every component they pass.
    const TypeInfo& TypeOnObject() const { return type_ ? *type_ : Type(); }

    GameObject& gameObject() const { return *go_; }
    Transform& transform() const;
    World* world() const;
    bool isActiveAndEnabled() const;
    // Destroyed (its hooks have run for the last time), or not yet removed from its object.
    bool destroyed() const { return destroyed_; }

    // Starts a routine owned by this component; it runs at once up to its first wait.
    void StartRoutine(Routine r);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    bool enabled = true;
    // Hook order number fixed when the component was first woken.
    int hookOrder() const { return order_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* go_ = nullptr;
    const TypeInfo* type_ = nullptr;  // Type(), noted when it joins an object
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;
    bool destroyed_ = false;
    // Cached at registration: the type record cannot be reached from a base destructor.
    int order_ = 0;
    uint32_t hookMask_ = 0;
    // Where the world holds this component, so leaving takes no search: its slot in each hook
    // list (Update, LateUpdate; -1 when absent), whether that slot is in the list of components
    // waiting to join, and the first of its routines (a chain through the routine entries).
    int32_t hookSlot_[2] = {-1, -1};
    bool hookSlotPending_[2] = {false, false};
    // Its dynamic type is exactly the one its type record was built for (checked when it
    // registers): the record's own hook loops may call it.
    bool exactType_ = false;
    int32_t routineHead_ = -1;
};

// Told when an observed transform's world placement changes (it or an ancestor moved) or its
// chain of parents changes. Called from inside the setter: it must only take note.
class TransformObserver {
public:
    virtual void TransformMoved(Transform& t, bool reparented) = 0;

protected:
    ~TransformObserver() = default;
};

// World placement is cached: a change of local placement or parent marks the transform and its
// descendants stale (a stale transform's descendants are all stale, so marking stops at one
// already stale), and the world position, rotation and scale are recomputed from the parent's
// on the next read. The world matrix is cached apart and built only when asked for: a root
// read for its position and facing (a projectile in flight, every frame) never builds one.
class Transform {
public:
    explicit Transform(GameObject* owner) : go_(owner) {}

    GameObject& gameObject() const { return *go_; }
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int i) const;
    // Re-parents; keepWorld keeps the world placement (detaching to the root always does).
    void SetParent(Transform* p, bool keepWorld = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    Vec3 localPosition() const { return lpos_; }
    Quat localRotation() const { return lrot_; }
    Vec3 localScale() const { return lscale_; }
    Vec3 localEulerAngles() const { return lrot_.EulerAngles(); }
    void SetLocalPosition(Vec3 p) {
        lpos_ = p;
        Changed();
    }
    void SetLocalRotation(Quat q) {
        lrot_ = q;
        Changed();
    }
    void SetLocalScale(Vec3 s) {
        lscale_ = s;
        Changed();
    }
    void SetLocalEulerAngles(Vec3 e) {
        lrot_ = Quat::Euler(e);
        Changed();
    }
    // Counts every placement change in the process, so caches of world placement can skip their
    // check when nothing moved.
    static uint64_t ChangeCount() { return changes_; }

    Vec3 position() const { return Cached().pos; }
    Quat rotation() const { return Cached().rot; }
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    Vec3 lossyScale() const { return Cached().scale; }
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    // Both at once, as SetRotation(q) then SetPosition(p) would leave them, with one change
    // marked for the subtree instead of two.
    void SetPositionAndRotation(Vec3 p, Quat q);
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }

    Vec3 forward() const { return rotation().ForwardAxis(); }
    Vec3 up() const { return rotation().UpAxis(); }
    Vec3 right() const { return rotation().RightAxis(); }

    Mat4 localMatrix() const { return Mat4::TRS(lpos_, lrot_, lscale_); }
    const Mat4& localToWorldMatrix() const { return CachedMatrix(); }
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());

    // One observer per transform (the physics of its world); `slot` is the observer's own key.
    void SetObserver(TransformObserver* o, uint32_t slot) {
        observer_ = o;
        observerSlot_ = slot;
    }
    TransformObserver* observer() const { return observer_; }
    uint32_t observerSlot() const { return observerSlot_; }
    // Marks the world placement of this subtree stale after its parent link was set directly
    // (adopting a detached tree), telling every observer below.
    void ParentChanged() { Invalidate(true); }

private:
    struct WorldCache {
        Mat4 matrix;
        Quat rot;
        Vec3 pos, scale;
    };
    // Position, rotation and scale current (the matrix may not be).
    const WorldCache& Cached() const {
        if (stale_) Recompute();
        return world_;
    }
    // The matrix current, and with it the rest.
    const Mat4& CachedMatrix() const {
        if (matrixStale_) RecomputeMatrix();
        return world_.matrix;
    }
    void Recompute() const;
    void RecomputeMatrix() const;
    void Changed() {
        ++changes_;
        Invalidate(false);
    }
    // Marks self and descendants stale; a re-parenting walks the whole subtree so every observer
    // below learns of it, a move stops at subtrees already stale.
    void Invalidate(bool reparented);

    GameObject* go_;
    static inline uint64_t changes_ = 0;
    Vec3 lpos_{};
    Quat lrot_{};
    Vec3 lscale_{1, 1, 1};
    // stale_ implies matrixStale_: the matrix is only built once the rest is current.
    mutable bool stale_ = true;
    mutable bool matrixStale_ = true;
    uint32_t observerSlot_ = 0;
    TransformObserver* observer_ = nullptr;
    mutable WorldCache world_;
};

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    std::string name;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World* world() const { return world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Scene path "Root/Child/Grandchild" (names joined by '/'). A name that its siblings share
    // carries its place among them, "Rooms[2]" (0 = the first so named), so the path names this
    // object and no other; World::FindByPath reads it back.
    std::string Path() const;

    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    // Attaches a component built elsewhere (copies); it is woken if the object is active.
    Component* AttachComponent(std::unique_ptr<Component> c);
    // Retires (OnDisable, OnDestroy) and deletes c at once; refused while c's own hook runs
    // (see World::DestroyImmediate).
    void RemoveComponentImmediate(Component* c);

    // Self only.
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // Self and descendants in hierarchy order; active only unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self and ancestors, nearest first; active objects only.
    template <class T>
    T* GetComponentInParent() const;
    // Changes anywhere since start that a walk over the tree could see (objects and components
    // added, retired or freed, parents, activity in the hierarchy): an answer found by walking
    // (GetComponent, FindInParents) and kept with this count still holds while it is the same.
    static uint64_t TreeChangeCount() { return object_detail::g_treeChanges; }

    // GetComponentInParent for several types in one walk (a hit test asks for four): each out is
    // what GetComponentInParent<T>() would answer.
    template <class... T>
    void FindInParents(T*&... out) const;

    // Builds a detached tree (an object outside any world, as templates are): child goes last.
    // Returns false (and keeps nothing) when this object is in a world; use SetParent there.
    bool AddChild(std::unique_ptr<GameObject> child);

    // Visits self and descendants in pre-order; return false from f to skip a subtree.
    template <class F>
    void Walk(F&& f, bool includeInactive = true);

private:
    friend class World;
    friend class Transform;
    friend class Component;

    // The first live component that is a T; target is CastMemo::Target<T>().
    template <class T>
    T* FindOwn(int target) const;

    Transform transform_{this};
    World* world_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // only objects in a world are ever active in the hierarchy
    bool retired_ = false;            // its components are retired: it is being destroyed
};

// ---- templates ----

// The cast that teaches c's type record the answer for T (out of line: the type searches
// inline the remembered answers and call this once per pair of types).
template <class T>
[[gnu::noinline]] T* ComponentAsFirstTime(Component* c, const CastMemo& memo, int target) {
    T* t = dynamic_cast<T*>(c);
    memo.Set(target, t != nullptr);
    return t;
}

// c as a T, or null: answered by c's type record (one cast per pair of types, ever). `type` is
// c->Type(), for a caller asking about several T at once.
template <class T>
T* ComponentAs(Component* c, const TypeInfo& type) {
    const CastMemo& memo = type.casts;
    const int target = CastMemo::Target<T>();
    switch (memo.Get(target)) {
        case CastMemo::kYes: return static_cast<T*>(c);
        case CastMemo::kNo: return nullptr;
        case CastMemo::kUnknown: break;
    }
    return ComponentAsFirstTime<T>(c, memo, target);
}
template <class T>
T* ComponentAs(Component* c) {
    return ComponentAs<T>(c, c->TypeOnObject());
}

template <class T>
T* Component::GetComponent() const {
    return go_->GetComponent<T>();
}

template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(AttachComponent(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, GameObject>) {
        return const_cast<GameObject*>(this);
    } else {
        return FindOwn<T>(CastMemo::Target<T>());
    }
}

template <class T>
T* GameObject::FindOwn(int target) const {
    for (const auto& up : components_) {
        Component* c = up.get();
        if (c->destroyed_) continue;
        const CastMemo& memo = c->TypeOnObject().casts;
        switch (memo.Get(target)) {
            case CastMemo::kYes: return static_cast<T*>(c);
            case CastMemo::kNo: continue;
            case CastMemo::kUnknown: break;
        }
        if (T* t = ComponentAsFirstTime<T>(c, memo, target)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    // Depth-first: stop at the first match.
    struct Rec {
        static T* Find(const GameObject* g, bool inc) {
            if (!inc && !g->activeInHierarchy()) return nullptr;
            if (T* t = g->GetComponent<T>()) return t;
            for (const auto& ch : g->children()) {
                if (T* t = Find(ch.get(), inc)) return t;
            }
            return nullptr;
        }
    };
    found = Rec::Find(this, includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    struct Rec {
        static void Collect(const GameObject* g, bool inc, std::vector<T*>& o) {
            if (!inc && !g->activeInHierarchy()) return;
            g->GetComponents<T>(o);
            for (const auto& ch : g->children()) Collect(ch.get(), inc, o);
        }
    };
    Rec::Collect(this, includeInactive, out);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    if constexpr (std::is_same_v<T, GameObject>) {
        for (const GameObject* g = this; g; g = g->parent_)
            if (g->activeInHierarchy_) return const_cast<GameObject*>(g);
        return nullptr;
    } else {
        // The type's number looked up once for the whole chain (hit tests walk ten levels).
        const int target = CastMemo::Target<T>();
        for (const GameObject* g = this; g; g = g->parent_)
            if (g->activeInHierarchy_)
                if (T* t = g->FindOwn<T>(target)) return t;
        return nullptr;
    }
}

template <class... T>
void GameObject::FindInParents(T*&... out) const {
    ((out = nullptr), ...);
    const int targets[] = {CastMemo::Target<T>()...};
    // The targets as mask bits; one past the masks turns the one-test pass off.
    uint64_t want = 0;
    bool masked = true;
    for (const int t : targets) {
        const uint64_t bit = CastMemo::MaskBit(t);
        want |= bit;
        masked = masked && bit != 0;
    }
    const auto as = []<class U>(Component* c, const CastMemo& memo, int target, U*) -> U* {
        switch (memo.Get(target)) {
            case CastMemo::kYes: return static_cast<U*>(c);
            case CastMemo::kNo: return nullptr;
            case CastMemo::kUnknown: break;
        }
        return ComponentAsFirstTime<U>(c, memo, target);
    };
    for (const GameObject* g = this; g; g = g->parent_) {
        if (!g->activeInHierarchy_) continue;
        // One pass over the object's components for every type still missing; the first match
        // in component order wins, as FindOwn's does.
        for (const auto& up : g->components_) {
            Component* c = up.get();
            if (c->destroyed_) continue;
            const CastMemo& memo = c->TypeOnObject().casts;
            if (masked && memo.NoneOf(want)) continue;  // none of the types (most components)
            size_t i = 0;
            ((out = out ? out : as(c, memo, targets[i], static_cast<T*>(nullptr)), ++i), ...);
        }
        if ((out && ...)) return;
    }
}

template <class F>
void GameObject::Walk(F&& f, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    if (!f(*this)) return;
    // Index loop: f may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(f, includeInactive);
}

}  // namespace engine
