// The simulation side: static collision objects, bodies as compounds, stepping, write-back.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_impl.h"

namespace engine {

using physics_detail::BodyRec;
using physics_detail::ColliderRec;
using physics_detail::FromBt;
using physics_detail::ToBt;
using Kind = ColliderShape::Kind;

namespace physics_detail {
ColliderRec::ColliderRec() = default;
ColliderRec::~ColliderRec() = default;
BodyRec::BodyRec() = default;
BodyRec::~BodyRec() = default;
}  // namespace physics_detail

namespace {

constexpr float kFriction = 0.6f;
constexpr float kHullMargin = 0.01f;
constexpr float kMaxBoxMargin = 0.04f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

std::unique_ptr<btCollisionShape> MakeShape(const ColliderRec& rec) {
    const auto& g = rec.geom;
    switch (g.kind) {
        case Kind::Box: {
            Vec3 h = g.box.half;
            auto s = std::make_unique<btBoxShape>(ToBt(h));
            // The margin lies inside a box; thin boxes need a thinner one.
            s->setMargin(std::min(kMaxBoxMargin, 0.2f * std::min({h.x, h.y, h.z})));
            return s;
        }
        case Kind::Sphere: return std::make_unique<btSphereShape>(g.capsule.r);
        case Kind::Capsule: {
            float seg = (g.capsule.b - g.capsule.a).Length();
            int d = std::clamp(rec.params.direction, 0, 2);
            if (d == 0) return std::make_unique<btCapsuleShapeX>(g.capsule.r, seg);
            if (d == 2) return std::make_unique<btCapsuleShapeZ>(g.capsule.r, seg);
            return std::make_unique<btCapsuleShape>(g.capsule.r, seg);
        }
        case Kind::ConvexHull: {
            auto s = std::make_unique<btConvexHullShape>();
            for (const Vec3& v : rec.hull->vertices) s->addPoint(ToBt(v), false);
            s->recalcLocalAabb();
            s->setMargin(kHullMargin);
            return s;
        }
    }
    return nullptr;
}

float Volume(const ColliderRec& rec) {
    const auto& g = rec.geom;
    constexpr float kSphere = 4.0f / 3.0f * kPi;
    switch (g.kind) {
        case Kind::Box: return 8 * g.box.half.x * g.box.half.y * g.box.half.z;
        case Kind::Sphere: return kSphere * g.capsule.r * g.capsule.r * g.capsule.r;
        case Kind::Capsule: {
            float r = g.capsule.r, seg = (g.capsule.b - g.capsule.a).Length();
            return kPi * r * r * seg + kSphere * r * r * r;
        }
        case Kind::ConvexHull: {
            Vec3 e = rec.hull->max - rec.hull->min;
            return e.x * e.y * e.z;
        }
    }
    return 0;
}

// Centre of the collider's volume in the body object's frame.
Vec3 RelCentre(const ColliderRec& rec) {
    if (rec.geom.kind != Kind::ConvexHull) return rec.relPos;
    return rec.relPos + rec.relRot * ((rec.hull->min + rec.hull->max) * 0.5f);
}

// Linear damping per step that matches the per-second drag.
float Damping(float drag) {
    if (!(drag > 0)) return 0;
    double dt = PhysicsModule::kFixedStep;
    return static_cast<float>(std::clamp(1.0 - std::pow(1.0 + dt * drag, -1.0 / dt), 0.0, 1.0));
}

bool Wanted(const ColliderRec& rec) {
    const Collider* c = rec.col;
    return rec.valid && c->enabled && !c->isTrigger && c->gameObject().activeInHierarchy();
}

}  // namespace

void PhysicsModule::Impl::ApplyColliderSim(ColliderRec* rec) {
    if (rec->simShapeStale && rec->valid) {
        RemoveFromCompound(rec);
        RemoveStatic(rec);
        rec->staticObj.reset();
        rec->simShape = MakeShape(*rec);
        rec->simShapeStale = false;
        if (rec->body) rec->body->compoundStale = true;
    }
    bool want = Wanted(*rec) && rec->simShape;
    if (BodyRec* b = rec->body) {
        RemoveStatic(rec);
        if (want != rec->inCompound) b->compoundStale = true;
        return;
    }
    if (want && !rec->staticInWorld) {
        if (!rec->staticObj) {
            rec->staticObj = std::make_unique<btCollisionObject>();
            rec->staticObj->setCollisionShape(rec->simShape.get());
            rec->staticObj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            rec->staticObj->setFriction(kFriction);
        }
        rec->staticObj->setWorldTransform(ToBt(rec->geom.framePos, rec->geom.frameRot));
        dyn->addCollisionObject(rec->staticObj.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // Asleep, as the library keeps its own static bodies: a pair of a resting body and a
        // static collider then costs no contact test.
        rec->staticObj->setActivationState(ISLAND_SLEEPING);
        rec->staticInWorld = true;
    } else if (!want && rec->staticInWorld) {
        leaving.push_back(rec->staticObj.get());  // with the others at the end of the sync
        rec->staticInWorld = false;
    }
}

void PhysicsModule::Impl::RemoveStatic(ColliderRec* rec) {
    if (!rec->staticInWorld) return;
    dyn->removeCollisionObject(rec->staticObj.get());
    rec->staticInWorld = false;
}

void PhysicsModule::Impl::RemoveFromCompound(ColliderRec* rec) {
    if (!rec->inCompound) return;
    if (rec->body && rec->body->compound) rec->body->compound->removeChildShape(rec->simShape.get());
    rec->inCompound = false;
}

void PhysicsModule::Impl::RebuildCompound(BodyRec* b) {
    auto comp = std::make_unique<btCompoundShape>();
    std::vector<ColliderRec*> parts;
    for (ColliderRec* rec : b->colliders) {
        if (rec->simShapeStale && rec->valid) ApplyColliderSim(rec);
        rec->inCompound = false;
        if (Wanted(*rec) && rec->simShape) parts.push_back(rec);
    }
    float total = 0;
    Vec3 com{};
    for (ColliderRec* rec : parts) {
        float v = Volume(*rec);
        total += v;
        com += RelCentre(*rec) * v;
    }
    com = total > 0 ? com / total : (parts.empty() ? Vec3{} : RelCentre(*parts[0]));
    for (ColliderRec* rec : parts) {
        comp->addChildShape(ToBt(rec->relPos - com, rec->relRot), rec->simShape.get());
        rec->inCompound = true;
    }
    bool wasIn = b->inWorld;
    if (b->body) {
        if (wasIn) dyn->removeRigidBody(b->body.get());
        b->inWorld = false;
        b->body->setCollisionShape(comp.get());
    }
    b->compound = std::move(comp);
    b->localCom = com;
    b->compoundStale = false;
    b->poseStale = true;
    b->mass = -1;  // mass properties follow the new shape
}

void PhysicsModule::Impl::RemoveBody(BodyRec* b) {
    if (b->body && b->inWorld) dyn->removeRigidBody(b->body.get());
    b->inWorld = false;
    for (ColliderRec* rec : b->colliders) rec->inCompound = false;
    b->body.reset();
    b->compound.reset();
    b->compoundStale = true;
}

void PhysicsModule::Impl::RetireBody(BodyRec* b) {
    // Leaves with the static objects that go before the next sync (FlushRemovals); its compound
    // stays alive until then, the library's broadphase still holding the body.
    if (b->body && b->inWorld) {
        doomedObjects.push_back(std::move(b->body));
        if (b->compound) doomedShapes.push_back(std::move(b->compound));
    }
    RemoveBody(b);
}

void PhysicsModule::Impl::ApplyBody(BodyRec* b) {
    Rigidbody* rb = b->rb;
    float mass = std::isfinite(rb->mass) ? std::clamp(rb->mass, 1e-7f, 1e9f) : 1.0f;
    bool kinematic = rb->isKinematic, gravity = rb->useGravity;
    bool changed = kinematic != b->kinematic || gravity != b->gravity || mass != b->mass || rb->drag != b->drag ||
                   rb->angularDrag != b->angularDrag;
    bool active = rb->gameObject().activeInHierarchy();
    // Nothing moved or changed: skipped without reading the placement.
    if (active && b->inWorld && !b->poseStale && !b->compoundStale && b->compound && !changed) return;
    const Transform& t = rb->transform();
    Vec3 pos = t.position();
    Quat rot = t.rotation().Normalized();
    bool want = active && Finite(pos) && Finite(rot);
    if (!want) {
        if (b->inWorld) leaving.push_back(b->body.get());  // with the others at the end of the sync
        b->inWorld = false;
        b->poseStale = true;
        return;
    }
    if (b->compoundStale || !b->compound) RebuildCompound(b);
    btTransform at = ToBt(pos + rot * b->localCom, rot);

    if (!b->body) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get());
        info.m_friction = kFriction;
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        b->body = std::make_unique<btRigidBody>(info);
        b->body->setUserPointer(b);
        b->body->setWorldTransform(at);
        b->body->setInterpolationWorldTransform(at);
        b->body->setLinearVelocity(ToBt(rb->pendingVelocity_.value));
        b->body->setAngularVelocity(ToBt(rb->pendingAngular_.value));
        rb->pendingVelocity_.value = rb->pendingAngular_.value = {};
        b->mass = -1;
        b->poseStale = false;
    }
    btRigidBody* body = b->body.get();

    changed = changed || kinematic != b->kinematic || mass != b->mass;  // a new body or compound
    if (changed) {
        // Bullet fixes a body's role (static / kinematic / dynamic) and gravity when it is added:
        // take it out, change it, put it back.
        if (b->inWorld) dyn->removeRigidBody(body);
        b->inWorld = false;
        bool wasKinematic = b->kinematic;
        int flags = body->getCollisionFlags();
        if (kinematic) {
            body->setMassProps(0, btVector3(0, 0, 0));
            body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            // Sleeps when it has not moved for a while, as a dynamic body does (a moved one is
            // woken below): a scene of resting kinematic bodies costs no step.
            body->forceActivationState(ACTIVE_TAG);
            body->setDeactivationTime(0);
        } else {
            btVector3 inertia(0, 0, 0);
            if (b->compound->getNumChildShapes() > 0) b->compound->calculateLocalInertia(mass, inertia);
            else inertia = btVector3(1, 1, 1) * (mass / 6);
            body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setMassProps(mass, inertia);
            if (wasKinematic) {
                body->setLinearVelocity(btVector3(0, 0, 0));
                body->setAngularVelocity(btVector3(0, 0, 0));
            }
            body->forceActivationState(ACTIVE_TAG);
            body->setDeactivationTime(0);
        }
        if (gravity) {
            body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(ToBt(this->gravity));
        } else {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        body->setDamping(Damping(rb->drag), Damping(rb->angularDrag));
        body->updateInertiaTensor();
        b->kinematic = kinematic;
        b->gravity = gravity;
        b->mass = mass;
        b->drag = rb->drag;
        b->angularDrag = rb->angularDrag;
    }

    if (b->poseStale || !b->inWorld) {
        const btTransform& cur = body->getWorldTransform();
        bool differs = !(cur.getOrigin() - at.getOrigin()).fuzzyZero() ||
                       std::fabs(std::fabs(cur.getRotation().dot(at.getRotation())) - 1) > 1e-7f;
        if (differs || !b->inWorld) {
            body->setWorldTransform(at);
            // A dynamic body is placed, not swept; a kinematic one moves there over the step and
            // so pushes what it meets.
            if (!kinematic || !b->inWorld) body->setInterpolationWorldTransform(at);
            if (kinematic) body->activate(true);
            if (b->inWorld) dyn->updateSingleAabb(body);
        }
        b->poseStale = false;
    }
    if (!b->inWorld) {
        dyn->addRigidBody(body);
        b->inWorld = true;
    }
}

bool PhysicsModule::Impl::StepMovesAnything() {
    bool kinematicAwake = false;
    for (auto& b : bodies) {
        if (!b->inWorld || !b->body->isActive()) continue;
        if (!b->kinematic) return true;
        kinematicAwake = true;
    }
    if (!kinematicAwake) return false;
    // Kinematic bodies pair only with dynamic ones (the library filters them against static and
    // kinematic objects), so any pair of an awake kinematic body may be a push.
    btOverlappingPairCache* cache = dyn->getBroadphase()->getOverlappingPairCache();
    const int n = cache->getNumOverlappingPairs();
    const btBroadphasePair* pairs = n > 0 ? cache->getOverlappingPairArrayPtr() : nullptr;
    for (int i = 0; i < n; ++i)
        for (const btBroadphaseProxy* p : {pairs[i].m_pProxy0, pairs[i].m_pProxy1}) {
            const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            if (o->isKinematicObject() && o->isActive()) return true;
        }
    return false;
}

void PhysicsModule::Impl::Step() {
    SyncAll();
    if (StepMovesAnything()) {
        dyn->stepSimulation(static_cast<btScalar>(kFixedStep), 0, static_cast<btScalar>(kFixedStep));
    } else {
        // Nothing a step could move: the library is not asked. A kinematic body that was moved
        // takes its motion as the step would (velocity from the move, the move done), so a later
        // step does not see it as one long sweep.
        for (auto& b : bodies)
            if (b->inWorld && b->kinematic && b->body->isActive())
                b->body->saveKinematicState(static_cast<btScalar>(kFixedStep));
    }
    ++steps;
    WriteBack();
    // Re-seats one leaf with the same box: the flat copy of the tree still bounds every leaf
    // exactly as before, so it stays as it is.
    tree->optimizeIncremental(1);
}

void PhysicsModule::Impl::WriteBack() {
    using Moved = WrittenBody;
    std::vector<Moved>& moved = writeBack;  // kept: its storage serves every step
    moved.clear();
    for (auto& up : bodies) {
        BodyRec* b = up.get();
        if (!b->inWorld || b->kinematic || !b->body->isActive()) continue;
        int depth = 0;
        for (const GameObject* g = b->rb->gameObject().parent(); g; g = g->parent()) ++depth;
        moved.push_back({b, depth});
    }
    // Parents first: writing a parent moves its children, which are written after. Ties in
    // body order (a total order: no stable sort and its buffer needed).
    std::sort(moved.begin(), moved.end(), [](const Moved& a, const Moved& c) {
        return a.depth != c.depth ? a.depth < c.depth : a.b->index < c.b->index;
    });
    for (const Moved& m : moved) {
        const btTransform& tr = m.b->body->getWorldTransform();
        Quat rot = FromBt(tr.getRotation()).Normalized();
        Vec3 pos = FromBt(tr.getOrigin()) - rot * m.b->localCom;
        if (!Finite(pos) || !Finite(rot)) {
            Log::Warn("physics: body on '" + m.b->rb->gameObject().Path() + "' left the finite range; removed");
            dyn->removeRigidBody(m.b->body.get());
            m.b->body->setLinearVelocity(btVector3(0, 0, 0));
            m.b->body->setAngularVelocity(btVector3(0, 0, 0));
            m.b->inWorld = false;
            m.b->poseStale = true;  // back at its last good placement when next added
            continue;
        }
        Transform& t = m.b->rb->transform();
        t.SetRotation(rot);
        t.SetPosition(pos);
    }
}

}  // namespace engine
