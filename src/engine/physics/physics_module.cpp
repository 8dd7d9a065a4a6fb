/*
 * Builds and tears down the state behind a world's physics and forwards the public calls to it.
 * Frame time gathers in an accumulator that is paid out as fixed steps, while queries go straight
 * to Impl, which syncs moved objects before searching its own tree. The free functions in Physics
 * look up the current world's module on every call and come back empty when there is no world.
 * Value-returning forms wrap the same searches as the buffer forms, so the two give the same hits
 * in the same order.
 */
#include "engine/physics/physics_module.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/type_record.h"
#include "engine/physics/collider.h"

// The type record of every type this folder registers, built here once.
KF_TYPE(engine::Rigidbody)
KF_TYPE(engine::BoxCollider)
KF_TYPE(engine::SphereCollider)
KF_TYPE(engine::CapsuleCollider)
KF_TYPE(engine::MeshCollider)

namespace engine {

// ---- Impl ----

PhysicsModule::Impl::Impl(World& w) : world(w) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The dynamics world keeps plain pointers to the four objects above and owns none of them.
    // They must outlive it, which the member order in Impl ensures: members are destroyed in
    // reverse, so dyn goes first.
    dyn = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    dyn->setGravity(physics_detail::ToBt(gravity));
    // Sleeping objects keep their bounds; every move of one updates them (updateSingleAabb).
    dyn->setForceUpdateAllAabbs(false);
    // This tree serves scene queries only; the broadphase above keeps separate trees of its own
    // for finding simulation pairs.
    tree = std::make_unique<btDbvt>();
    queryDummy = std::make_unique<btCollisionObject>();
    queryStack = std::make_unique<btAlignedObjectArray<const btDbvtNode*>>();
}

// Works from the outside in: simulation objects and leaves are taken out, components and
// transforms lose their links to this Impl, and only then are the records freed, while dyn and
// tree still exist.
PhysicsModule::Impl::~Impl() {
    // Components outlive nothing here normally (the world clears its objects first); still, leave
    // no simulation object pointing at a freed record and no component at a freed record.
    for (auto& b : bodies) {
        RemoveBody(b.get());
        b->rb->rec_.value = nullptr;
    }
    for (auto& c : colliders) {
        RemoveStatic(c.get());
        RemoveTreeLeaf(c.get());
        c->col->rec_.value = nullptr;
    }
    // Free slots have a null go and are skipped. An observer left set would call TransformMoved on
    // a destroyed Impl at the object's next move.
    for (auto& w : watches)
        if (w.go) w.go->transform().SetObserver(nullptr, 0);
    FlushRemovals();
    bodies.clear();
    colliders.clear();
}

// ---- PhysicsModule ----

PhysicsModule::PhysicsModule(World& world) : impl_(std::make_unique<Impl>(world)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::PhysicsStep(double dt) {
    // Written as a negation so that NaN is turned away along with zero and negative times; a NaN
    // added to the accumulator would stay there and stop all later steps.
    if (!(dt > 0)) return;
    impl_->accumulator += dt;
    // Steps come due on the fixed grid; the tolerance absorbs the sum of frame deltas drifting.
    while (impl_->accumulator + 1e-9 >= kFixedStep) {
        // The remainder carries over to the next call: a dt of 0.05 from an empty accumulator runs
        // two steps and leaves about 0.01.
        impl_->accumulator -= kFixedStep;
        impl_->Step();
    }
    // A step accepted through the tolerance can leave a tiny negative rest, such as -5e-10, which
    // is dropped here.
    if (impl_->accumulator < 0) impl_->accumulator = 0;
}

int64_t PhysicsModule::stepCount() const { return impl_->steps; }

Vec3 PhysicsModule::gravity() const { return impl_->gravity; }

void PhysicsModule::SetGravity(Vec3 g) {
    // One non-finite component rejects the whole vector and the previous gravity stays in force.
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) return;
    impl_->gravity = g;
    impl_->dyn->setGravity(physics_detail::ToBt(g));  // bodies without world gravity keep theirs
}

std::vector<RaycastHit> PhysicsModule::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance) {
    std::vector<RaycastHit> hits;
    impl_->Raycast(origin, direction, maxDistance, hits);
    return hits;
}

std::vector<RaycastHit> PhysicsModule::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance) {
    std::vector<RaycastHit> hits;
    impl_->SphereCast(origin, radius, direction, maxDistance, hits);
    return hits;
}

std::vector<RaycastHit> PhysicsModule::OverlapSphere(Vec3 centre, float radius) {
    std::vector<RaycastHit> hits;
    impl_->Overlap(centre, radius, hits);
    return hits;
}

size_t PhysicsModule::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& hits) {
    // Impl clears the buffer before it checks the input, so a rejected query returns 0 and never
    // the count of older hits.
    impl_->Raycast(origin, direction, maxDistance, hits);
    return hits.size();
}

size_t PhysicsModule::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                    std::vector<RaycastHit>& hits) {
    impl_->SphereCast(origin, radius, direction, maxDistance, hits);
    return hits.size();
}

size_t PhysicsModule::OverlapSphere(Vec3 centre, float radius, std::vector<RaycastHit>& hits) {
    impl_->Overlap(centre, radius, hits);
    return hits.size();
}

// Queries do not need this call, since they sync their own geometry; it also brings the simulation
// side up to date.
void PhysicsModule::SyncTransforms() { impl_->SyncAll(); }

// ---- hits and shorthands ----

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    // The body's object wins over the collider's own: a hit on a collider attached to a body
    // higher up reports the body's transform. Null only when the collider reference is empty.
    if (Rigidbody* rb = rigidbody()) return &rb->transform();
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

namespace Physics {
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, hits);
    return hits;
}
std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance) {
    std::vector<RaycastHit> hits;
    SphereCastAll(origin, radius, direction, maxDistance, hits);
    return hits;
}
std::vector<RaycastHit> OverlapSphere(Vec3 centre, float radius) {
    std::vector<RaycastHit> hits;
    OverlapSphere(centre, radius, hits);
    return hits;
}
size_t RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& hits) {
    // Cleared here too, because without a current world the module is never reached and the
    // caller's old hits would remain.
    hits.clear();
    World* w = World::Current();
    return w ? w->Module<PhysicsModule>().RaycastAll(origin, direction, maxDistance, hits) : 0;
}
size_t SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, std::vector<RaycastHit>& hits) {
    hits.clear();
    World* w = World::Current();
    return w ? w->Module<PhysicsModule>().SphereCastAll(origin, radius, direction, maxDistance, hits) : 0;
}
size_t OverlapSphere(Vec3 centre, float radius, std::vector<RaycastHit>& hits) {
    hits.clear();
    World* w = World::Current();
    return w ? w->Module<PhysicsModule>().OverlapSphere(centre, radius, hits) : 0;
}
}  // namespace Physics

void RegisterPhysicsTypes() {
    // The types listed here match the KF_TYPE records at the top; a new component type needs an
    // entry in both places.
    RegisterType<Rigidbody>();
    RegisterType<BoxCollider>();
    RegisterType<SphereCollider>();
    RegisterType<CapsuleCollider>();
    RegisterType<MeshCollider>();
}

}  // namespace engine
