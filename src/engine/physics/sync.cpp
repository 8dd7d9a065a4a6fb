// Keeping the physics records in step with the scene.
//
// Finding what moved: every tracked object (each object with a collider or body, and its
// ancestors) keeps a snapshot of its local placement and parent. A scan walks them children
// first, so every object it reads is known alive (a registered component's object, or the
// current parent of a checked child); a changed parent means the hierarchy changed shape and the
// table is rebuilt. Movement then spreads from parents to children in a second pass over the
// table alone.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <cmath>
#include <bit>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_impl.h"

namespace engine {

using physics_detail::BodyRec;
using physics_detail::ColliderRec;
using physics_detail::Node;
using Kind = ColliderShape::Kind;

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
float Comp(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Bit-for-bit comparison (a NaN equals itself; -0 differs from 0: both harmless here), without
// branches or a round trip through memory.
inline uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
inline bool Differ(Vec3 a, Vec3 b) { return ((Bits(a.x) ^ Bits(b.x)) | (Bits(a.y) ^ Bits(b.y)) | (Bits(a.z) ^ Bits(b.z))) != 0; }
inline bool Differ(Quat a, Quat b) {
    return ((Bits(a.x) ^ Bits(b.x)) | (Bits(a.y) ^ Bits(b.y)) | (Bits(a.z) ^ Bits(b.z)) | (Bits(a.w) ^ Bits(b.w))) != 0;
}

bool SameParams(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.center == b.center && a.size == b.size && a.radius == b.radius &&
           a.height == b.height && a.direction == b.direction && a.points == b.points &&
           a.pointsVersion == b.pointsVersion;
}

bool Near(Vec3 a, Vec3 b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}
bool Near(Quat a, Quat b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps &&
           std::fabs(a.w - b.w) <= eps;
}

// World geometry of a collider from its description, world matrix, rotation and scale.
bool BuildGeom(const ColliderShape& sh, const physics_detail::HullData* hull, const Mat4& world, Quat rot,
               Vec3 scale, physics_detail::QueryGeom& g) {
    g.kind = sh.kind;
    g.frameRot = rot;
    Vec3 axis[3] = {rot * Vec3::Right(), rot * Vec3::Up(), rot * Vec3::Forward()};
    switch (sh.kind) {
        case Kind::Box: {
            Vec3 c = world.MultiplyPoint3x4(sh.center);
            Vec3 half = Scale(Abs(sh.size), scale) * 0.5f;
            g.framePos = c;
            g.box = {c, {axis[0], axis[1], axis[2]}, half};
            Vec3 ext = Abs(axis[0]) * half.x + Abs(axis[1]) * half.y + Abs(axis[2]) * half.z;
            g.aabbMin = c - ext;
            g.aabbMax = c + ext;
            break;
        }
        case Kind::Sphere: {
            Vec3 c = world.MultiplyPoint3x4(sh.center);
            float r = std::fabs(sh.radius) * std::max({scale.x, scale.y, scale.z});
            g.framePos = c;
            g.capsule = {c, c, r};
            g.aabbMin = c - Vec3{r, r, r};
            g.aabbMax = c + Vec3{r, r, r};
            break;
        }
        case Kind::Capsule: {
            int d = std::clamp(sh.direction, 0, 2);
            Vec3 c = world.MultiplyPoint3x4(sh.center);
            float r = std::fabs(sh.radius) * std::max(Comp(scale, (d + 1) % 3), Comp(scale, (d + 2) % 3));
            float halfSeg = std::max(std::fabs(sh.height) * Comp(scale, d) * 0.5f - r, 0.0f);
            g.framePos = c;
            g.capsule = {c - axis[d] * halfSeg, c + axis[d] * halfSeg, r};
            g.aabbMin = Min(g.capsule.a, g.capsule.b) - Vec3{r, r, r};
            g.aabbMax = Max(g.capsule.a, g.capsule.b) + Vec3{r, r, r};
            break;
        }
        case Kind::ConvexHull: {
            if (!hull) return false;
            Vec3 o = world.MultiplyPoint3x4(Vec3{});
            g.framePos = o;
            Vec3 c = (hull->min + hull->max) * 0.5f, half = (hull->max - hull->min) * 0.5f;
            Vec3 wc = o + rot * c;
            Vec3 ext = Abs(axis[0]) * half.x + Abs(axis[1]) * half.y + Abs(axis[2]) * half.z;
            g.aabbMin = wc - ext;
            g.aabbMax = wc + ext;
            break;
        }
    }
    return Finite(g.aabbMin) && Finite(g.aabbMax) && Finite(g.framePos) && Finite(rot);
}

}  // namespace

// ---- the tracked-object table ----

void PhysicsModule::Impl::RebuildNodes() {
    std::unordered_map<const GameObject*, size_t> old;
    old.reserve(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) old.emplace(nodes[i].go, i);
    std::vector<Node> fresh;
    fresh.reserve(nodes.size() + 8);
    std::vector<uint8_t> isNew;
    isNew.reserve(nodes.size() + 8);
    std::unordered_map<const GameObject*, int>& index = nodeIndex;
    index.clear();
    index.reserve(nodes.size() + 8);
    std::vector<const GameObject*> chain;
    bool reshaped = false;

    auto track = [&](const GameObject* g) -> int {
        chain.clear();
        for (const GameObject* p = g; p && !index.count(p); p = p->parent()) chain.push_back(p);
        // Insert top-down so that every parent precedes its children.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            Node n;
            n.go = *it;
            n.parentGo = n.go->parent();
            n.parent = n.parentGo ? index.at(n.parentGo) : -1;
            auto o = old.find(n.go);
            bool known = o != old.end() && nodes[o->second].parentGo == n.parentGo;
            // Known objects keep their last snapshot, so a move since the last scan is still found.
            if (known) n.place = nodes[o->second].place;
            else if (o != old.end()) reshaped = true;  // seen before under another parent
            index.emplace(n.go, static_cast<int>(fresh.size()));
            fresh.push_back(n);
            isNew.push_back(known ? 0 : 1);
        }
        return index.at(g);
    };
    for (size_t i = 0; i < colliders.size(); ++i) colliderNode[i] = track(&colliders[i]->col->gameObject());
    for (size_t i = 0; i < bodies.size(); ++i) bodyNode[i] = track(&bodies[i]->rb->gameObject());
    nodes = std::move(fresh);
    nodeFresh = std::move(isNew);
    nodeIsRecord.assign(nodes.size(), 0);
    for (int i : colliderNode) nodeIsRecord[i] = 1;
    for (int i : bodyNode) nodeIsRecord[i] = 1;
    nodesStale = false;
    if (reshaped) {
        // Parents changed: the body each collider moves with may have changed.
        for (auto& c : colliders) Attach(c.get());
    }
}

bool PhysicsModule::Impl::ScanNodes() {
    const size_t n = nodes.size();
    nodeSeen = nodeIsRecord;
    nodeMoved = nodeFresh;
    std::fill(nodeFresh.begin(), nodeFresh.end(), 0);
    for (size_t k = n; k-- > 0;) {
        Node& nd = nodes[k];
        if (!nodeSeen[k]) return false;  // no child still hangs below it
        const GameObject* g = nd.go;
        if (g->parent() != nd.parentGo) return false;
        if (nd.parent >= 0) nodeSeen[nd.parent] = 1;
        const Transform& t = g->transform();
        Vec3 p = t.localPosition(), s = t.localScale();
        Quat r = t.localRotation();
        if (Differ(p, nd.place.p) | Differ(r, nd.place.r) | Differ(s, nd.place.s)) {
            nd.place = {p, r, s};
            nodeMoved[k] = 1;
        }
    }
    for (size_t k = 0; k < n; ++k)
        if (nodes[k].parent >= 0) nodeMoved[k] |= nodeMoved[nodes[k].parent];
    return true;
}

// ---- syncing ----

namespace {
// Core's process-wide count of transform changes, where it keeps one (0: unknown, always scan).
template <class T>
uint64_t TransformChanges() {
    if constexpr (requires { T::ChangeCount(); }) return T::ChangeCount();
    else return 0;
}
}  // namespace

void PhysicsModule::Impl::SyncForQuery() {
    const uint64_t changes = TransformChanges<Transform>();
    if (changes != 0 && changes == seenTransformChanges && !nodesStale && !anyStale) return;
    seenTransformChanges = changes;
    if (nodesStale) RebuildNodes();
    if (!ScanNodes()) {
        // The hierarchy changed shape: start the table afresh and refresh everything.
        RebuildNodes();
        for (auto& c : colliders) Attach(c.get());
        ScanNodes();
        std::fill(colliderStale.begin(), colliderStale.end(), 1);
        for (auto& b : bodies) b->poseStale = true;
    }
    for (size_t i = 0; i < colliders.size(); ++i)
        if (colliderStale[i] || nodeMoved[colliderNode[i]]) {
            colliderStale[i] = 0;
            UpdateCollider(colliders[i].get());
        }
    for (size_t i = 0; i < bodies.size(); ++i)
        if (nodeMoved[bodyNode[i]]) bodies[i]->poseStale = true;
    anyStale = false;
}

void PhysicsModule::Impl::UpdateCollider(ColliderRec* rec) {
    const Collider* c = rec->col;
    const Transform& t = c->transform();
    ColliderShape sh = c->shape();
    Vec3 scale = Abs(t.lossyScale());
    bool reshaped = !rec->built || !SameParams(sh, rec->params) || !(scale == rec->scale);
    if (reshaped) {
        bool pointsChanged = !rec->built || sh.pointsVersion != rec->params.pointsVersion ||
                             sh.points != rec->params.points || !(scale == rec->scale);
        rec->params = sh;
        rec->scale = scale;
        rec->built = true;
        rec->simShapeStale = true;
        if (sh.kind != Kind::ConvexHull) rec->hull.reset();
        else if (pointsChanged || !rec->hull)
            rec->hull = sh.points ? hulls.Get(*sh.points, scale) : nullptr;
    }
    rec->valid = BuildGeom(rec->params, rec->hull.get(), t.localToWorldMatrix(), t.rotation(), scale, rec->geom);
    SetTreeLeaf(rec);
    if (!rec->valid) {
        if (rec->body) rec->body->compoundStale = true;
        return;
    }
    if (BodyRec* b = rec->body) {
        const Transform& bt = b->rb->transform();
        Quat inv = bt.rotation().Inverse();
        Vec3 relPos = inv * (rec->geom.framePos - bt.position());
        Quat relRot = (inv * rec->geom.frameRot).Normalized();
        if (reshaped || !Near(relPos, rec->relPos, 1e-5f) || !Near(relRot, rec->relRot, 1e-6f)) {
            rec->relPos = relPos;
            rec->relRot = relRot;
            b->compoundStale = true;
        }
    } else if (rec->staticInWorld && !rec->simShapeStale) {
        rec->staticObj->setWorldTransform(physics_detail::ToBt(rec->geom.framePos, rec->geom.frameRot));
        dyn->updateSingleAabb(rec->staticObj.get());
    }
}

void PhysicsModule::Impl::SyncAll() {
    SyncForQuery();
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderRec* rec = colliders[i].get();
        if (!SameParams(rec->col->shape(), rec->params)) UpdateCollider(rec);
        ApplyColliderSim(rec);
    }
    for (auto& b : bodies) ApplyBody(b.get());
}

void PhysicsModule::Impl::PrepareBody(BodyRec* b) {
    SyncForQuery();
    for (ColliderRec* rec : b->colliders) {
        if (!SameParams(rec->col->shape(), rec->params)) UpdateCollider(rec);
        ApplyColliderSim(rec);
    }
    ApplyBody(b);
}

void PhysicsModule::Impl::SetTreeLeaf(ColliderRec* rec) {
    if (!rec->valid) {
        RemoveTreeLeaf(rec);
        return;
    }
    btDbvtVolume vol = btDbvtVolume::FromMM(physics_detail::ToBt(rec->geom.aabbMin), physics_detail::ToBt(rec->geom.aabbMax));
    if (rec->leaf) tree->update(rec->leaf, vol, btScalar(0.05));
    else rec->leaf = tree->insert(vol, rec);
}

void PhysicsModule::Impl::RemoveTreeLeaf(ColliderRec* rec) {
    if (!rec->leaf) return;
    tree->remove(rec->leaf);
    rec->leaf = nullptr;
}

}  // namespace engine
