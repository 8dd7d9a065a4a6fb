/*
 * Keeps the scene tree's ownership lists and cached world placement, and hands components over to
 * the world as they join or leave. Only local placement is stored as given: setters taking world
 * values convert them through the parent, mark the subtree stale, and leave the next read to
 * recompute along the parent chain. Tree edits move unique_ptrs between child lists or the world's
 * roots and bump the tree-change count, so search answers kept with it expire. Objects without a
 * world form detached trees, for which routines, hooks and activation are skipped.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace engine {

// ---- Component ----

Component::~Component() {
    // A component not yet marked destroyed leaves the world's lists here; otherwise the world
    // would go on holding a freed component.
    if (go_ && go_->world_ && !destroyed_) {
        go_->world_->StopRoutines(this);
        go_->world_->UnregisterHooks(this);
    }
}

// Needs an attached component: go_ is null until AttachComponent sets it, so a component's
// constructor cannot call this, while world() answers null there.
Transform& Component::transform() const { return go_->transform(); }
World* Component::world() const { return go_ ? go_->world_ : nullptr; }
bool Component::isActiveAndEnabled() const { return go_ && go_->activeInHierarchy_ && enabled && !destroyed_; }

void Component::StartRoutine(Routine r) {
    World* w = world();
    // Returning destroys r and its coroutine frame before any of the body has run, since a routine
    // starts suspended.
    if (!w) return;  // templates outside a world never run routines
    w->StartRoutine(this, std::move(r));
}

void Component::StopAllRoutines() {
    if (World* w = world()) w->StopRoutines(this);
}

// ---- Transform ----

Transform* Transform::parent() const { return go_->parent_ ? &go_->parent_->transform_ : nullptr; }
int Transform::childCount() const { return static_cast<int>(go_->children_.size()); }
Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return &go_->children_[i]->transform_;
}

// Roots count as siblings of each other. A detached root answers 0, the same as a first child.
int Transform::GetSiblingIndex() const {
    const auto* list = go_->parent_ ? &go_->parent_->children_ : (go_->world_ ? &go_->world_->roots_ : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == go_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = go_->parent_ ? &go_->parent_->children_ : (go_->world_ ? &go_->world_->roots_ : nullptr);
    if (!list) return;
    int cur = GetSiblingIndex();
    auto node = std::move((*list)[cur]);
    list->erase(list->begin() + cur);
    // Clamped after the erase, so index is the final place in the shortened list: with four
    // children, moving the first to 9 leaves three, clamps to 3 and makes it the last.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(node));
    object_detail::NoteTreeChange();  // the order of a walk down the tree
}

void Transform::Recompute() const {
    const GameObject* p = go_->parent_;
    if (!p) {
        world_.rot = lrot_;
        world_.pos = lpos_;
        world_.scale = lscale_;
    } else {
        // A child's position goes through its parent's matrix (which takes in the scale and
        // any shear above), so the parent's is built; its own waits until it is asked for.
        const Transform& up = p->transform_;
        // Must come before the reads of up.world_ below: building the parent's matrix also brings
        // its rotation and scale up to date.
        const Mat4& upMatrix = up.CachedMatrix();
        world_.rot = up.world_.rot * lrot_;
        // With an unrotated parent at (10,0,0) scaled by 2, a local (1,0,0) lands at (12,0,0).
        world_.pos = upMatrix.MultiplyPoint3x4(lpos_);
        world_.scale = Scale(up.world_.scale, lscale_);
    }
    stale_ = false;
}

void Transform::RecomputeMatrix() const {
    // Keeps a current matrix from sitting beside a set stale_: the next Invalidate(false) would
    // return early and leave an outdated matrix marked current.
    if (stale_) Recompute();
    const GameObject* p = go_->parent_;
    world_.matrix = p ? p->transform_.CachedMatrix().MulAffine(localMatrix()) : localMatrix();
    matrixStale_ = false;
}

void Transform::Invalidate(bool reparented) {
    // Stopping here is enough because reading a child first makes its ancestors current, so
    // nothing current lies below a stale transform. It also means an observer hears of one move,
    // then of no further ones until the placement is read again.
    if (stale_ && !reparented) return;
    stale_ = true;
    matrixStale_ = true;
    if (observer_) observer_->TransformMoved(*this, reparented);
    for (const auto& c : go_->children_) c->transform_.Invalidate(reparented);
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(go_->parent_ ? go_->parent_->transform_.worldToLocalMatrix().MultiplyPoint3x4(p) : p);
}

void Transform::SetRotation(Quat q) {
    // World rotation is parent times local, so the parent's inverse goes on the left; normalizing
    // keeps rounding errors from building up over repeated calls.
    SetLocalRotation(go_->parent_ ? (go_->parent_->transform_.rotation().Inverse() * q).Normalized() : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    if (const GameObject* up = go_->parent_) {
        const Transform& pt = up->transform_;
        lrot_ = (pt.rotation().Inverse() * q).Normalized();
        lpos_ = pt.worldToLocalMatrix().MultiplyPoint3x4(p);
    } else {
        lrot_ = q;
        lpos_ = p;
    }
    Changed();
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) { SetRotation(Quat::LookRotation(worldPoint - position(), up)); }

void Transform::SetParent(Transform* p, bool keepWorld) {
    GameObject* newParent = p ? p->go_ : nullptr;
    if (newParent == go_->parent_) return;
    // Starts at the new parent itself, so parenting an object to itself is refused along with
    // parenting it to a descendant.
    for (GameObject* a = newParent; a; a = a->parent_)
        if (a == go_) return;  // would make a cycle
    World* w = go_->world_;
    if (newParent && newParent->world_ != w) {
        // The new parent would own this object past its world's end (a template outlives it).
        Log::Error("cannot move '" + go_->name + "' under '" + newParent->name +
                   "': the two are not in the same world (a prefab template?); it stays where it is");
        return;
    }
    // A detached object gets past this only when moving from one parent to another. Below, a null
    // old or new parent therefore implies a world, and w->roots_ needs no test.
    if (!w && (!go_->parent_ || !newParent)) {
        // A detached root is owned by whoever made it (a prefab template, a tree not yet adopted),
        // and a detached tree has no scene root to take a child: World::Adopt moves trees in.
        Log::Error("cannot move '" + go_->name + "' " +
                   (newParent ? "under '" + newParent->name + "'" : std::string("to the scene root")) + ": it is " +
                   (go_->parent_ ? "in a detached tree" : "a detached root") +
                   " (a prefab template?), which only World::Adopt puts in a world; it stays where it is");
        return;
    }
    if (!newParent) keepWorld = true;
    // Read before the parent link changes; afterwards the same calls would answer relative to the
    // new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();

    // Counted here because Invalidate(true) does not count, and without keepWorld no setter below
    // would.
    ++changes_;
    // Move ownership from the old list to the new one.
    auto& from = go_->parent_ ? go_->parent_->children_ : w->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& u) { return u.get() == go_; });
    if (it == from.end()) return;
    // Taken out of the list before the erase, which would otherwise delete the object being moved.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    go_->parent_ = newParent;
    object_detail::NoteTreeChange();
    if (newParent) newParent->children_.push_back(std::move(self));
    else w->roots_.push_back(std::move(self));

    Invalidate(true);
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis where the
        // parent's scale is 0 keeps the world value instead of dividing.
        Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    if (w) {
        GameObject* self = go_;
        // The new parent may differ from the old in activity; this waits until links and placement
        // are final.
        w->UpdateActivation({&self, 1});
    }
}

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    // Children first, then components: a component's destructor may still look at its object.
    children_.clear();
    components_.clear();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // Outside a world only the object's own flag changes, as nothing there is active in the
    // hierarchy.
    if (!world_) return;
    GameObject* self = this;
    world_->UpdateActivation({&self, 1});
}

bool GameObject::AddChild(std::unique_ptr<GameObject> child) {
    // On refusal the child is destroyed on return, since it was passed by value.
    if (world_ || !child || child->world_) return false;
    child->parent_ = this;
    object_detail::NoteTreeChange();
    child->transform_.ParentChanged();
    children_.push_back(std::move(child));
    return true;
}

namespace {
// The object's segment of a path: its name, and its place among same-named siblings if any.
std::string Segment(const GameObject& g, const std::vector<std::unique_ptr<GameObject>>* siblings) {
    if (!siblings) return g.name;
    size_t index = 0, same = 0;
    for (const auto& s : *siblings) {
        // Taken before the count goes up: among Rooms, Hall, Rooms the last gets index 1 of 2 and
        // becomes "Rooms[1]", while Hall stays bare.
        if (s.get() == &g) index = same;
        if (s->name == g.name) ++same;
    }
    return same > 1 ? g.name + "[" + std::to_string(index) + "]" : g.name;
}
}  // namespace

std::string GameObject::Path() const {
    std::string p;
    for (const GameObject* g = this; g; g = g->parent_) {
        const auto* siblings = g->parent_ ? &g->parent_->children_ : (g->world_ ? &g->world_->roots() : nullptr);
        p = g == this ? Segment(*g, siblings) : Segment(*g, siblings) + "/" + p;
    }
    return p;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.addTo) return nullptr;
    return type.addTo(*this);
}

// c must not be null. It is linked, listed and counted before the world is told, so hooks run on
// waking can already find it through its object.
Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->go_ = this;
    raw->type_ = &raw->Type();
    components_.push_back(std::move(c));
    object_detail::NoteTreeChange();
    if (world_) {
        world_->EnterWorld(raw);
        if (activeInHierarchy_) world_->WakeComponent(raw);
    }
    return raw;
}

void GameObject::RemoveComponentImmediate(Component* c) {
    auto find = [&] {
        return std::find_if(components_.begin(), components_.end(), [&](const auto& u) { return u.get() == c; });
    };
    // Compares pointers without following c, so null or another object's component does nothing.
    if (find() == components_.end()) return;
    if (world_) {
        if (world_->RefuseWhileRunning(nullptr, c, "RemoveComponentImmediate")) return;
        world_->RetireComponent(c);  // its hooks may add or remove components: search again after
    }
    auto it = find();
    // Retiring c may already have led to its removal, so not finding it now is no error.
    if (it != components_.end()) components_.erase(it);
}

std::string ObjectPath(const GameObject* g) { return g ? g->Path() : std::string(); }

}  // namespace engine
