// The physics components and their registration with the world's PhysicsModule.
//
// Colliders and bodies register when first woken (Awake) and leave when destroyed. Activity and
// `enabled` are read where they matter (queries, steps) rather than tracked through
// OnEnable/OnDisable: a collider that is disabled when its object is re-activated gets no
// OnEnable, yet must be hit again as soon as it is enabled.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <atomic>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_impl.h"

namespace engine {

using physics_detail::BodyRec;
using physics_detail::ColliderRec;

namespace {
// Declared early because Join and Leave use it before its definition below. It returns null only
// for a null world.
PhysicsModule::Impl* ImplOf(World* w);
// One counter for all mesh colliders, so two calls of SetConvexPoints never share a version. The
// first call takes 1, which leaves 0 to colliders that were never given points.
std::atomic<uint64_t> g_pointsVersion{0};

// Colliders and bodies join their world's physics when first woken or enabled, and leave it
// when destroyed. From a destructor the physics is looked up, never made: the world may be
// tearing down its modules.
template <class C>
void Join(C* c, bool registered) {
    // Awake and OnEnable both come through here, so the second call must find the record and do
    // nothing; otherwise the component would get two. Outside a world nothing happens, and a later
    // call tries again.
    if (!registered)
        if (auto* impl = ImplOf(c->world())) impl->Register(c);
}
template <class C>
void Leave(C* c, bool registered, bool inDestructor) {
    // Runs from OnDestroy and again from the destructor. Unregister nulls rec_, so the second call
    // sees registered as false and returns.
    World* w = c->world();
    if (!registered || !w) return;
    if (!inDestructor) ImplOf(w)->Unregister(c);
    else if (auto* m = w->FindModule<PhysicsModule>()) m->impl().Unregister(c);
}
}  // namespace

// ---- Collider ----

Collider::~Collider() { Leave(this, rec_.value != nullptr, true); }

void Collider::Awake() { EnsureRegistered(); }
void Collider::OnEnable() { EnsureRegistered(); }
void Collider::EnsureRegistered() { Join(this, rec_.value != nullptr); }
void Collider::OnDestroy() { Leave(this, rec_.value != nullptr, false); }

void Collider::ShapeChanged() {
    // An unregistered collider needs no mark, since Register marks every new record stale itself.
    if (rec_.value)
        if (auto* impl = ImplOf(world())) impl->MarkStale(rec_.value);
}

// Searches the objects afresh instead of returning the record's body. Attach counts registered
// bodies only, so the two can differ for a body that has not been woken yet.
Rigidbody* Collider::attachedRigidbody() const {
    if (!world()) return nullptr;
    return gameObject().GetComponentInParent<Rigidbody>();
}

bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.center == b.center && a.size == b.size && a.radius == b.radius &&
           a.height == b.height && a.direction == b.direction && a.points == b.points &&
           a.pointsVersion == b.pointsVersion;
}

// This and the overrides below compare just the fields that the matching shape() fills in. A field
// added to shape() must be added here too, or a change to it goes unnoticed.
bool BoxCollider::ShapeMatches(const ColliderShape& a) const {
    return a.kind == ColliderShape::Kind::Box && a.center == center && a.size == size;
}
bool SphereCollider::ShapeMatches(const ColliderShape& a) const {
    return a.kind == ColliderShape::Kind::Sphere && a.center == center && a.radius == radius;
}
bool CapsuleCollider::ShapeMatches(const ColliderShape& a) const {
    return a.kind == ColliderShape::Kind::Capsule && a.center == center && a.radius == radius &&
           a.height == height && a.direction == direction;
}
bool MeshCollider::ShapeMatches(const ColliderShape& a) const {
    return a.kind == ColliderShape::Kind::ConvexHull && a.points == points_ && a.pointsVersion == version_;
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

// points_ starts as an empty set and is never null, which lets convexPoints() dereference it
// unchecked.
MeshCollider::MeshCollider() : points_(std::make_shared<const std::vector<Vec3>>()) {}

void MeshCollider::SetConvexPoints(std::vector<Vec3> points) {
    SetConvexPoints(std::make_shared<const std::vector<Vec3>>(std::move(points)));
}

void MeshCollider::SetConvexPoints(std::shared_ptr<const std::vector<Vec3>> points) {
    // A null set counts as an empty one. The version rises even when the same pointer is handed
    // over again, so the shape no longer matches the applied one; both fields are set before the
    // physics is told.
    points_ = points ? std::move(points) : std::make_shared<const std::vector<Vec3>>();
    version_ = ++g_pointsVersion;
    ShapeChanged();
}

const std::vector<Vec3>& MeshCollider::convexPoints() const { return *points_; }

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::ConvexHull;
    s.points = points_;
    s.pointsVersion = version_;
    return s;
}

// ---- Rigidbody ----

Rigidbody::~Rigidbody() { Leave(this, rec_.value != nullptr, true); }

void Rigidbody::Awake() { EnsureRegistered(); }
void Rigidbody::OnEnable() { EnsureRegistered(); }
void Rigidbody::EnsureRegistered() { Join(this, rec_.value != nullptr); }
void Rigidbody::OnDestroy() { Leave(this, rec_.value != nullptr, false); }

namespace {
// The body ready for a force or velocity: null when it is not simulated (kinematic, inactive,
// outside a world).
btRigidBody* LiveBody(const Rigidbody* rb, physics_detail::BodyRec* rec, bool needDynamic) {
    if (!rec || !rb->world()) return nullptr;
    auto* impl = ImplOf(rb->world());
    if (!impl) return nullptr;
    // Prepared before the tests below, so that body, inWorld and kinematic are read after any
    // update this call makes to the record.
    impl->PrepareBody(rec);
    if (!rec->body || !rec->inWorld) return nullptr;
    if (needDynamic && rec->kinematic) return nullptr;
    return rec->body.get();
}
}  // namespace

// Until a Bullet body exists the velocity waits in pendingVelocity_; ApplyBody hands it to the new
// body and zeroes it. From then on the Bullet body holds the value, even while it is out of the
// world.
Vec3 Rigidbody::velocity() const {
    if (rec_.value && rec_.value->body) return physics_detail::FromBt(rec_.value->body->getLinearVelocity());
    return pendingVelocity_.value;
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return;
    if (btRigidBody* b = LiveBody(this, rec_.value, true)) {
        // Bullet does not move a sleeping body, and setting a velocity does not wake it, hence the
        // explicit activation.
        b->activate(true);
        b->setLinearVelocity(physics_detail::ToBt(v));
    } else if (!rec_.value || !rec_.value->body) {
        // Kept for the body to come. When a body exists but is kinematic or out of the world,
        // neither branch runs and the call has no effect.
        pendingVelocity_.value = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (rec_.value && rec_.value->body) return physics_detail::FromBt(rec_.value->body->getAngularVelocity());
    return pendingAngular_.value;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(w.z)) return;
    if (btRigidBody* b = LiveBody(this, rec_.value, true)) {
        b->activate(true);
        b->setAngularVelocity(physics_detail::ToBt(w));
    } else if (!rec_.value || !rec_.value->body) {
        pendingAngular_.value = w;
    }
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (rec_.value && world())
        if (auto* impl = ImplOf(world())) {
            impl->PrepareBody(rec_.value);
            // The Bullet body's origin is the centre of mass, because RebuildCompound shifts the
            // child shapes by localCom. An unrotated body at (5, 0, 0) with localCom (0, 1, 0)
            // gives (5, 1, 0).
            if (rec_.value->body) return physics_detail::FromBt(rec_.value->body->getWorldTransform().getOrigin());
        }
    return transform().position();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) return;
    btRigidBody* b = LiveBody(this, rec_.value, true);
    if (!b) return;
    b->activate(true);
    btVector3 f = physics_detail::ToBt(force);
    // Forces add up in Bullet until the next step, while the last two modes change the velocity at
    // once. For mass 2 and an input of 10, Force accelerates by 5 and Acceleration by 10; Impulse
    // adds a speed of 5 and VelocityChange 10.
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        // Takes the record's mass, the clamped value the Bullet body was given, so that it cancels
        // out exactly as intended when Bullet divides by it.
        case ForceMode::Acceleration: b->applyCentralForce(f * rec_.value->mass); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f); break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, Vec3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(explosionForce) || !std::isfinite(explosionRadius) || !std::isfinite(upwardsModifier))
        return;
    btRigidBody* b = LiveBody(this, rec_.value, true);
    if (!b) return;
    Vec3 com = physics_detail::FromBt(b->getWorldTransform().getOrigin());
    // Lowering the centre tilts the push upwards, and the distance is measured from the lowered
    // point too. With Up along y, an explosion at the origin, modifier 4, radius 10, force 100 and
    // a centre of mass at (3, 0, 0): away is (3, 4, 0), dist 5, falloff 0.5, and the force (30,
    // 40, 0).
    Vec3 centre = explosionPosition - Vec3::Up() * upwardsModifier;
    Vec3 away = com - centre;
    float dist = away.Length();
    float radius = std::fabs(explosionRadius);
    // A zero radius means full strength at any distance.
    float falloff = 1;
    if (radius > 0) {
        if (dist >= radius) return;
        falloff = 1 - dist / radius;
    }
    // At the very centre there is no direction to normalize, so the push goes straight up.
    Vec3 dir = dist > 1e-6f ? away / dist : Vec3::Up();
    AddForce(dir * (explosionForce * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    return rec_.value && rec_.value->body && rec_.value->inWorld && rec_.value->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = LiveBody(this, rec_.value, true)) {
        // Zeroed so that the body does not resume its old motion when something wakes it.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = LiveBody(this, rec_.value, true)) b->activate(true);
}

// ---- registration ----

namespace {
PhysicsModule::Impl* ImplOf(World* w) {
    if (!w) return nullptr;
    return &w->Module<PhysicsModule>().impl();
}
}  // namespace

void PhysicsModule::Impl::Register(Collider* c) {
    auto rec = std::make_unique<ColliderRec>();
    rec->col = c;
    rec->serial = c->ObjectSerial();
    rec->index = colliders.size();
    c->rec_.value = rec.get();
    colliders.push_back(std::move(rec));
    ColliderRec* r = c->rec_.value;
    r->watch = WatchObject(c->gameObject());
    watches[r->watch].colliders.push_back(r);
    // Needed besides Attach, which returns early when no body is found and so would leave a new
    // static collider unmarked.
    MarkStale(r);
    Attach(r);
}

void PhysicsModule::Impl::Unregister(Collider* c) {
    ColliderRec* rec = c->rec_.value;
    if (!rec) return;
    // Detach goes first: it takes simShape out of the compound while the record still owns it. It
    // also calls MarkStale, so the stale slot is cleared only afterwards.
    Detach(rec);
    RemoveTreeLeaf(rec);
    if (rec->staleSlot >= 0) staleColliders[rec->staleSlot] = nullptr;
    auto& held = watches[rec->watch].colliders;
    held.erase(std::remove(held.begin(), held.end(), rec), held.end());
    ReleaseWatch(rec->watch);
    // Out of the simulation with the others that leave before the next sync; the shape may
    // still be a child of a compound leaving with them.
    if (rec->staticObj) {
        if (rec->staticInWorld) doomedObjects.push_back(std::move(rec->staticObj));
        rec->staticInWorld = false;
    }
    if (rec->simShape) doomedShapes.push_back(std::move(rec->simShape));
    size_t i = rec->index, last = colliders.size() - 1;
    // The last record fills the gap, so removal shifts no others: taking B out of A, B, C, D
    // leaves A, D, C, with D's index now 1. The pop then destroys the removed record.
    if (i != last) {
        std::swap(colliders[i], colliders[last]);
        colliders[i]->index = i;
    }
    colliders.pop_back();
    c->rec_.value = nullptr;
}

void PhysicsModule::Impl::Register(Rigidbody* rb) {
    auto rec = std::make_unique<BodyRec>();
    rec->rb = rb;
    rec->serial = rb->ObjectSerial();
    rec->index = bodies.size();
    rb->rec_.value = rec.get();
    bodies.push_back(std::move(rec));
    BodyRec* b = rb->rec_.value;
    b->watch = WatchObject(rb->gameObject());
    watches[b->watch].body = b;
    // WatchObject returns without queueing when a collider already has this object watched, so the
    // flag is set here as well.
    anyStale = true;
    // Colliders below now move with this body unless a nearer body holds them.
    for (Collider* c : rb->gameObject().GetComponentsInChildren<Collider>(true))
        if (c->rec_.value) Attach(c->rec_.value);
}

void PhysicsModule::Impl::Unregister(Rigidbody* rb) {
    BodyRec* rec = rb->rec_.value;
    if (!rec) return;
    RetireBody(rec);
    // Cleared before the colliders are attached again, so that Attach's search passes over the
    // leaving body.
    rb->rec_.value = nullptr;
    watches[rec->watch].body = nullptr;
    ReleaseWatch(rec->watch);
    // A copy, because Attach calls Detach, which erases from rec->colliders during the loop.
    std::vector<ColliderRec*> held = rec->colliders;
    for (ColliderRec* c : held) Attach(c);  // to an outer body, or static
    size_t i = rec->index, last = bodies.size() - 1;
    if (i != last) {
        std::swap(bodies[i], bodies[last]);
        bodies[i]->index = i;
    }
    bodies.pop_back();
}

// One slot serves all colliders and the body of an object; the transform remembers its number.
uint32_t PhysicsModule::Impl::WatchObject(GameObject& g) {
    Transform& t = g.transform();
    if (t.observer() == this) return t.observerSlot();
    uint32_t slot;
    if (!freeWatches.empty()) {
        slot = freeWatches.back();
        freeWatches.pop_back();
    } else {
        slot = static_cast<uint32_t>(watches.size());
        watches.emplace_back();
    }
    physics_detail::Watch& w = watches[slot];
    w.go = &g;
    // The slot may be a reused one, so the old flag is dropped. queued stays as it is: the slot
    // may still be in movedWatches and must not be listed twice.
    w.reparented = false;
    t.SetObserver(this, slot);
    // Handled at the next sync, which reads the placement: from then on every move is told.
    Queue(slot);
    return slot;
}

void PhysicsModule::Impl::ReleaseWatch(uint32_t slot) {
    physics_detail::Watch& w = watches[slot];
    // Callers remove their own entry first; the slot is freed when the last user has gone. The
    // test of go keeps a free slot from entering freeWatches twice.
    if (!w.go || !w.colliders.empty() || w.body) return;
    w.go->transform().SetObserver(nullptr, 0);
    w.go = nullptr;  // a queued slot stays queued and is skipped
    freeWatches.push_back(slot);
}

void PhysicsModule::Impl::Queue(uint32_t slot) {
    anyStale = true;
    physics_detail::Watch& w = watches[slot];
    if (w.queued) return;
    w.queued = true;
    movedWatches.push_back(slot);
}

void PhysicsModule::Impl::TransformMoved(Transform& t, bool reparented) {
    // Only ever set here, so a plain move that follows cannot hide an earlier re-parenting.
    if (reparented) watches[t.observerSlot()].reparented = true;
    Queue(t.observerSlot());
}

void PhysicsModule::Impl::Attach(ColliderRec* rec) {
    BodyRec* found = nullptr;
    for (const GameObject* g = &rec->col->gameObject(); g && !found; g = g->parent())
        if (Rigidbody* rb = g->GetComponent<Rigidbody>())
            if (rb->rec_.value) found = rb->rec_.value;
    // An unchanged owner costs no compound rebuild.
    if (found == rec->body) return;
    Detach(rec);
    rec->body = found;
    if (found) {
        auto& list = found->colliders;
        // Kept sorted by serial, so the order of compound children does not depend on when
        // colliders were attached: serial 5 goes between 3 and 9.
        auto at = std::lower_bound(list.begin(), list.end(), rec,
                                   [](const ColliderRec* a, const ColliderRec* b) { return a->serial < b->serial; });
        list.insert(at, rec);
        found->compoundStale = true;
    }
    MarkStale(rec);
}

void PhysicsModule::Impl::Detach(ColliderRec* rec) {
    BodyRec* b = rec->body;
    if (!b) return;
    auto& list = b->colliders;
    list.erase(std::remove(list.begin(), list.end(), rec), list.end());
    RemoveFromCompound(rec);  // the compound must not outlive a child shape
    b->compoundStale = true;
    // Cleared after RemoveFromCompound, which reaches the compound through this pointer. The
    // collider counts as static until Attach finds it another body.
    rec->body = nullptr;
    MarkStale(rec);
}

}  // namespace engine
