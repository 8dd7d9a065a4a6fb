// Keeping the physics records in step with the scene.
//
// Finding what moved: the transforms of watched objects tell the physics when their world
// placement changes (a move anywhere above them included) or their parents change, so a sync
// costs the records that changed and nothing for the rest. A transform of a watched object that
// is stale is always queued: handling a watch reads its placement, which makes it current.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_impl.h"

namespace engine {

using physics_detail::BodyRec;
using physics_detail::ColliderRec;
using Kind = ColliderShape::Kind;

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
float Comp(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

bool Near(Vec3 a, Vec3 b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}
// Compares components, so q and -q count as different although they are the same rotation; the
// caller then just marks the compound stale once more.
bool Near(Quat a, Quat b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps &&
           std::fabs(a.w - b.w) <= eps;
}

// World geometry of a collider from its description, world matrix, rotation and scale.
bool BuildGeom(const ColliderShape& sh, const physics_detail::HullData* hull, const Mat4& world, Quat rot,
               Vec3 scale, physics_detail::QueryGeom& g) {
    g.kind = sh.kind;
    g.frameRot = rot;
    Vec3 axis[3] = {rot.RightAxis(), rot.UpAxis(), rot.ForwardAxis()};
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

// ---- syncing ----

void PhysicsModule::Impl::SyncForQuery() {
    if (!anyStale) return;
    anyStale = false;
    // Index loops: handling a watch may mark colliders stale (a collider that changed body).
    for (size_t i = 0; i < movedWatches.size(); ++i) {
        physics_detail::Watch& w = watches[movedWatches[i]];
        w.queued = false;
        if (!w.go) continue;
        if (w.reparented) {
            // Parents changed: the body each collider here moves with may have changed.
            w.reparented = false;
            for (ColliderRec* c : w.colliders) Attach(c);
        }
        for (ColliderRec* c : w.colliders) MarkStale(c);
        if (w.body) w.body->poseStale = true;
        (void)w.go->transform().position();
    }
    movedWatches.clear();
    for (size_t i = 0; i < staleColliders.size(); ++i)
        if (ColliderRec* rec = staleColliders[i]) {
            rec->staleSlot = -1;
            UpdateCollider(rec);
        }
    staleColliders.clear();
    RebalanceTree();
    anyStale = false;
}

void PhysicsModule::Impl::FlushRemovals() {
    // The doomed objects join those already waiting, so one pass over the pair cache serves both
    // groups. The world lets go of them before they are freed, and the shapes go last because the
    // objects point to them.
    for (const auto& o : doomedObjects) leaving.push_back(o.get());
    FlushLeaving();
    doomedObjects.clear();
    doomedShapes.clear();
}

void PhysicsModule::Impl::FlushLeaving() {
    if (leaving.empty()) return;
    RemoveInOnePass(leaving);
    leaving.clear();
}

void PhysicsModule::Impl::RemoveInOnePass(const std::vector<btCollisionObject*>& objects) {
    // Their pairs in one pass over the pair cache; then the objects leave with the broadphase
    // looking at an empty cache, so no removal scans the pairs again.
    std::vector<const btBroadphaseProxy*>& proxies = leavingProxies;
    proxies.clear();
    for (const btCollisionObject* o : objects)
        if (o->getBroadphaseHandle()) proxies.push_back(o->getBroadphaseHandle());
    // Sorted for the binary search, which runs up to twice for every pair in the cache.
    std::sort(proxies.begin(), proxies.end());
    struct Doomed : btOverlapCallback {
        const std::vector<const btBroadphaseProxy*>* list;
        bool Has(const btBroadphaseProxy* p) const { return std::binary_search(list->begin(), list->end(), p); }
        // Returning true tells the cache to drop the pair, which also releases its collision
        // algorithm through the dispatcher.
        bool processOverlap(btBroadphasePair& pair) override { return Has(pair.m_pProxy0) || Has(pair.m_pProxy1); }
    } doomed;
    doomed.list = &proxies;
    // The cast holds because the Impl constructor always creates a btDbvtBroadphase.
    auto* bp = static_cast<btDbvtBroadphase*>(broadphase.get());
    bp->m_paircache->processAllOverlappingPairs(&doomed, dispatcher.get());
    btOverlappingPairCache* pairs = bp->m_paircache;
    btNullPairCache none;
    // The empty cache is a local, so the real one must be put back before this function returns,
    // and nothing may be added to the world in between.
    bp->m_paircache = &none;
    for (btCollisionObject* o : objects) dyn->removeCollisionObject(o);
    bp->m_paircache = pairs;
    proxies.clear();
}

void PhysicsModule::Impl::UpdateCollider(ColliderRec* rec) {
    const Collider* c = rec->col;
    const Transform& t = c->transform();
    ColliderShape sh = c->shape();
    // Mirroring is dropped: a scale of -2 sizes the shape like 2.
    Vec3 scale = Abs(t.lossyScale());
    bool reshaped = !rec->built || !SameShape(sh, rec->params) || !(scale == rec->scale);
    if (reshaped) {
        // Building a hull is the costly part, so a change of other fields keeps the present one.
        // Scale counts because it is baked into the hull's points.
        bool pointsChanged = !rec->built || sh.pointsVersion != rec->params.pointsVersion ||
                             sh.points != rec->params.points || !(scale == rec->scale);
        rec->params = sh;
        rec->scale = scale;
        rec->built = true;
        // Queries need just the geometry below; the simulation shape is left flagged as outdated.
        rec->simShapeStale = true;
        if (sh.kind != Kind::ConvexHull) rec->hull.reset();
        else if (pointsChanged || !rec->hull)
            rec->hull = sh.points ? hulls.Get(sh.points, scale) : nullptr;
    }
    rec->valid = BuildGeom(rec->params, rec->hull.get(), t.localToWorldMatrix(), t.rotation(), scale, rec->geom);
    // Called for invalid geometry as well, since that is how an existing leaf gets removed.
    SetTreeLeaf(rec);
    if (!rec->valid) {
        // The compound still contains this collider's old shape and has to be rebuilt.
        if (rec->body) rec->body->compoundStale = true;
        return;
    }
    if (BodyRec* b = rec->body) {
        const Transform& bt = b->rb->transform();
        // The pose is measured in the body's frame, so moving the whole body does not rebuild its
        // compound: body at x 10 and collider at x 11 give a relative x of 1, and still do after
        // both move by 5.
        Quat inv = bt.rotation().Inverse();
        Vec3 relPos = inv * (rec->geom.framePos - bt.position());
        Quat relRot = (inv * rec->geom.frameRot).Normalized();
        if (reshaped || !Near(relPos, rec->relPos, 1e-5f) || !Near(relRot, rec->relRot, 1e-6f)) {
            // Stored only when beyond the tolerance, so small changes add up against the last
            // accepted pose and cannot drift unnoticed.
            rec->relPos = relPos;
            rec->relRot = relRot;
            b->compoundStale = true;
        }
    } else if (rec->staticInWorld && !rec->simShapeStale) {
        // Bullet is set not to refresh every bound each step, hence the explicit update. With an
        // outdated simulation shape this is skipped, as the bounds would come from the old shape.
        rec->staticObj->setWorldTransform(physics_detail::ToBt(rec->geom.framePos, rec->geom.frameRot));
        dyn->updateSingleAabb(rec->staticObj.get());
    }
}

void PhysicsModule::Impl::SyncAll() {
    // Order matters: removals first, then moved transforms, then shape fields, then bodies,
    // because collider updates can mark a body's compound stale. The last flush takes out what was
    // queued along the way.
    FlushRemovals();
    SyncForQuery();
    // Shape fields are plain members: compared in place, without building a description.
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderRec* rec = colliders[i].get();
        if (!rec->col->ShapeMatches(rec->params)) UpdateCollider(rec);
        ApplyColliderSim(rec);
    }
    for (auto& b : bodies) ApplyBody(b.get());
    FlushLeaving();
}

void PhysicsModule::Impl::PrepareBody(BodyRec* b) {
    // The same sequence narrowed to one body and its colliders, though pending moves are synced
    // for the whole scene.
    SyncForQuery();
    for (ColliderRec* rec : b->colliders) {
        if (!rec->col->ShapeMatches(rec->params)) UpdateCollider(rec);
        ApplyColliderSim(rec);
    }
    ApplyBody(b);
    FlushLeaving();
}

void PhysicsModule::Impl::SetTreeLeaf(ColliderRec* rec) {
    if (!rec->valid) {
        RemoveTreeLeaf(rec);
        return;
    }
    btDbvtVolume vol = btDbvtVolume::FromMM(physics_detail::ToBt(rec->geom.aabbMin), physics_detail::ToBt(rec->geom.aabbMax));
    if (rec->leaf) {
        if (tree->update(rec->leaf, vol, btScalar(0.05))) flatStale = true;  // false: still inside its box
    } else {
        rec->leaf = tree->insert(vol, rec);
        ++treeInserts;
        flatStale = true;
    }
}

namespace {
// A rebuild sorts every leaf again: it pays once new leaves are at least this share of the
// tree, and never for a handful (a unit joining a battle).
constexpr int kRebuildShareDivisor = 4;
constexpr int kRebuildMinInserts = 32;
// Groups of at most this many leaves are joined bottom-up, by smallest merged volume; the
// cost of that grows with the cube of the group, the quality gain beyond a few leaves is small.
constexpr int kBottomUpGroup = 8;
}  // namespace

void PhysicsModule::Impl::RebalanceTree() {
    if (treeInserts < kRebuildMinInserts || treeInserts * kRebuildShareDivisor < tree->m_leaves) return;
    treeInserts = 0;
    // Leaf nodes are kept (records hold them); only the inner nodes are rebuilt.
    tree->optimizeTopDown(kBottomUpGroup);
    flatStale = true;
}

namespace {
void Flatten(const btDbvtNode* n, std::vector<physics_detail::FlatNode>& out) {
    const size_t at = out.size();
    physics_detail::FlatNode f{};
    const btVector3& lo = n->volume.Mins();
    const btVector3& hi = n->volume.Maxs();
    for (int i = 0; i < 3; ++i) {
        f.lo[i] = static_cast<float>(lo[i]);
        f.hi[i] = static_cast<float>(hi[i]);
    }
    f.leaf = n->isleaf() ? 1 : 0;
    if (f.leaf) f.rec = static_cast<const ColliderRec*>(n->data);
    out.push_back(f);
    if (!f.leaf) {
        Flatten(n->childs[0], out);
        Flatten(n->childs[1], out);
    }
    out[at].next = static_cast<int32_t>(out.size());
}
}  // namespace

void PhysicsModule::Impl::FlattenTree() {
    if (!flatStale) return;
    flatStale = false;
    flatTree.clear();  // keeps its storage
    if (tree->m_root) Flatten(tree->m_root, flatTree);
}

void PhysicsModule::Impl::RemoveTreeLeaf(ColliderRec* rec) {
    if (!rec->leaf) return;
    tree->remove(rec->leaf);
    rec->leaf = nullptr;
    flatStale = true;
}

}  // namespace engine
