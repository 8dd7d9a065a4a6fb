// Records behind PhysicsModule (internal to src/engine/physics). Physics-library types are only
// named here, never included: the .cpp files that use them include the library.
//
// Two views of the same colliders:
//  - queries use exact world-space geometry kept in a bounding-volume tree of their own, one leaf
//    per collider (every registered collider, whatever its flags: hits are filtered by `enabled`
//    and activity when found);
//  - the simulation holds static colliders as collision objects and each body as a compound of
//    its enabled, non-trigger colliders. It is brought up to date before every step.
// What moved is told, not searched for: the physics observes the transform of every object that
// holds a collider or body (a "watch"); a move or re-parenting anywhere above queues that watch,
// and a sync updates the queued ones and the colliders marked stale, nothing else.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/geometry.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"

class btCollisionShape;
class btCollisionObject;
class btCompoundShape;
class btConvexHullShape;
class btRigidBody;
class btDiscreteDynamicsWorld;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
struct btDbvt;
struct btDbvtNode;
struct btBroadphaseProxy;
template <typename T>
class btAlignedObjectArray;

namespace engine::physics_detail {

struct BodyRec;

// A convex hull in the collider's frame (scale applied): vertices, face planes and shapes.
struct HullData {
    std::vector<Vec3> vertices;
    std::vector<Vec4> planes;  // outward normal, offset: inside when Dot(n, x) <= w
    Vec3 min{}, max{};
    std::unique_ptr<btConvexHullShape> queryShape;  // no margin: exact sweeps
    ~HullData();
};
// Null when the points span no volume.
std::unique_ptr<HullData> BuildHull(const std::vector<Vec3>& points, Vec3 scale);

// Hulls shared between colliders with the same points and scale: a castle rebuild merges the
// same tower kinds into the same meshes, and a hull is the costly part of registering one.
class HullCache {
public:
    std::shared_ptr<const HullData> Get(const std::vector<Vec3>& points, Vec3 scale);
    // The same for a shared point set (never changed in place): a set seen before with the scale
    // is found by identity, without hashing or comparing its points.
    std::shared_ptr<const HullData> Get(const std::shared_ptr<const std::vector<Vec3>>& points, Vec3 scale);

private:
    struct SharedEntry {
        std::weak_ptr<const std::vector<Vec3>> points;
        const std::vector<Vec3>* raw;  // compared first; the weak handle confirms it is the same set
        Vec3 scale;
        std::shared_ptr<const HullData> hull;
    };
    std::vector<SharedEntry> shared_;
    struct Entry {
        std::vector<Vec3> points;
        Vec3 scale;
        std::shared_ptr<const HullData> hull;
    };
    std::unordered_multimap<uint64_t, Entry> entries_;
};

// World-space geometry of one collider as last synced.
struct QueryGeom {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vec3 framePos{};  // the shape's frame: centre (primitives) or object origin (hulls)
    Quat frameRot{};
    Box box;
    Capsule capsule;  // spheres are capsules with equal ends
    Vec3 aabbMin{}, aabbMax{};
};

// Hull queries in world space; the hull sits at the geometry's frame.
bool RayHull(const HullData& h, const QueryGeom& g, Vec3 o, Vec3 d, float maxT, SurfaceHit& out);
Closest ClosestOnHull(const HullData& h, const QueryGeom& g, Vec3 p);
bool SweepHull(const HullData& h, const QueryGeom& g, btCollisionObject* dummy, Vec3 o, Vec3 d, float maxT,
               float r, SurfaceHit& out);

struct ColliderRec {
    Collider* col = nullptr;
    uint64_t serial = 0;
    size_t index = 0;  // in Impl::colliders
    BodyRec* body = nullptr;

    // Applied description: fields and the scale the geometry was built from.
    ColliderShape params;
    Vec3 scale{1, 1, 1};
    bool built = false;
    bool valid = false;  // finite, usable geometry
    QueryGeom geom;
    std::shared_ptr<const HullData> hull;
    btDbvtNode* leaf = nullptr;
    uint32_t watch = 0;   // in Impl::watches
    int staleSlot = -1;   // in Impl::staleColliders while queued for an update

    // Simulation side.
    std::unique_ptr<btCollisionShape> simShape;
    bool simShapeStale = true;
    std::unique_ptr<btCollisionObject> staticObj;
    bool staticInWorld = false;
    bool inCompound = false;
    Vec3 relPos{};  // shape frame relative to the body's object (unscaled)
    Quat relRot{};

    ColliderRec();
    ~ColliderRec();
};

struct BodyRec {
    Rigidbody* rb = nullptr;
    uint64_t serial = 0;
    size_t index = 0;  // in Impl::bodies
    std::vector<ColliderRec*> colliders;  // attached, in creation order

    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    bool compoundStale = true;
    bool poseStale = true;
    uint32_t watch = 0;
    Vec3 localCom{};

    // Applied field values.
    bool kinematic = false;
    bool gravity = true;
    float mass = 1, drag = 0, angularDrag = 0.05f;

    BodyRec();
    ~BodyRec();
};

// An observed object: the records on it, and whether a move of it waits to be handled.
struct Watch {
    GameObject* go = nullptr;  // null: a free slot
    std::vector<ColliderRec*> colliders;
    BodyRec* body = nullptr;
    bool queued = false;
    bool reparented = false;
};

// The query tree laid out flat for short sweeps: nodes in depth-first order, each with the
// index past its subtree, so a walk reads forward through one array (a miss jumps ahead) instead
// of chasing pointers between nodes allocated one by one.
// lo and hi each start four floats of a 16-byte group, so a query loads either as one vector.
struct FlatNode {
    float lo[3];
    int32_t next;  // the first node after this one's subtree
    float hi[3];
    int32_t leaf;  // 1: a collider's leaf (rec set)
    const ColliderRec* rec;
};

// A query's candidate hit before sorting.
struct QueryFound {
    const ColliderRec* rec;
    SurfaceHit hit;
};

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsModule::Impl final : TransformObserver {
    using ColliderRec = physics_detail::ColliderRec;
    using BodyRec = physics_detail::BodyRec;

    explicit Impl(World& w);
    ~Impl();
    void TransformMoved(Transform& t, bool reparented) override;

    World& world;
    physics_detail::HullCache hulls;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dyn;
    std::unique_ptr<btDbvt> tree;
    std::unique_ptr<btCollisionObject> queryDummy;  // stands in for the hit object in hull sweeps
    Vec3 gravity{0, -9.81f, 0};
    double accumulator = 0;
    int64_t steps = 0;

    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<physics_detail::Watch> watches;
    std::vector<uint32_t> freeWatches;
    std::vector<uint32_t> movedWatches;  // queued watches, in the order they moved
    std::vector<ColliderRec*> staleColliders;  // null where a queued record left
    // Nothing to do for a query while nothing is queued.
    bool anyStale = true;
    // Leaves put into the query tree since it was last rebuilt. Inserting one at a time places
    // each by a local rule, and a tree grown that way from a whole castle makes every query
    // visit several times the nodes a balanced one would: once enough new leaves came in, the
    // sync rebuilds it top-down.
    int treeInserts = 0;
    // The flat copy of the query tree, rebuilt at the first short sweep after a leaf came, went
    // or took a new box (a rebalancing that keeps every leaf's box leaves the copy valid).
    std::vector<physics_detail::FlatNode> flatTree;
    bool flatStale = true;
    void FlattenTree();
    // Simulation objects (static colliders and bodies) of records that left, taken out of the
    // simulation together at the next sync (one at a time, each removal scans the whole pair
    // cache), and shapes they may use.
    std::vector<std::unique_ptr<btCollisionObject>> doomedObjects;
    std::vector<std::unique_ptr<btCollisionShape>> doomedShapes;
    // Simulation objects to take out in one pass: those of records that stay but went inactive
    // during this sync (a castle being cleared away), taken out at its end, and the doomed ones.
    std::vector<btCollisionObject*> leaving;
    std::vector<const btBroadphaseProxy*> leavingProxies;  // RemoveInOnePass's working list

    // ---- registration (components.cpp) ----
    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    void Attach(ColliderRec* rec);  // resolves the body a collider moves with
    void Detach(ColliderRec* rec);
    uint32_t WatchObject(GameObject& g);
    void ReleaseWatch(uint32_t slot);
    void Queue(uint32_t slot);
    void MarkStale(ColliderRec* rec) {
        if (rec->staleSlot >= 0) return;
        rec->staleSlot = static_cast<int>(staleColliders.size());
        staleColliders.push_back(rec);
        anyStale = true;
    }

    // ---- sync (sync.cpp) ----
    // Brings query geometry up to date with the scene.
    void SyncForQuery();
    // Also applies fields and flags to the simulation.
    void SyncAll();
    // Makes one body current (forces, velocities).
    void PrepareBody(BodyRec* b);
    // Takes the objects of records that left out of the simulation, in one pass.
    void FlushRemovals();
    // Takes the objects in `leaving` out of the simulation, in one pass.
    void FlushLeaving();
    // Removes these objects from the simulation with one pass over the pair cache.
    void RemoveInOnePass(const std::vector<btCollisionObject*>& objects);
    void UpdateCollider(ColliderRec* rec);
    void ApplyColliderSim(ColliderRec* rec);

    // ---- simulation (bodies.cpp) ----
    void ApplyBody(BodyRec* b);
    void RebuildCompound(BodyRec* b);
    void RemoveFromCompound(ColliderRec* rec);
    void RemoveBody(BodyRec* b);
    // For a body whose component leaves: out of the simulation at the next sync, with the rest.
    void RetireBody(BodyRec* b);
    void RemoveStatic(ColliderRec* rec);
    // A fixed step: bodies synced, the library stepped when StepMovesAnything, bodies written back.
    void Step();
    // An awake dynamic body, or an awake kinematic body near a dynamic one it may push: with
    // neither, a step would move nothing.
    bool StepMovesAnything();
    void WriteBack();
    struct WrittenBody {
        BodyRec* b;
        int depth;
    };
    std::vector<WrittenBody> writeBack;
    void SetTreeLeaf(ColliderRec* rec);
    void RemoveTreeLeaf(ColliderRec* rec);
    // Rebuilds the query tree top-down once the leaves inserted since the last rebuild are a
    // large share of it (a level or castle built); a few new ones leave it as it is.
    void RebalanceTree();

    // ---- queries (queries.cpp) ----
    // Each fills `out` (cleared first). The candidate list and the tree-walk stack are kept
    // between queries, so once warm a query allocates nothing beyond what `out` must grow by.
    void Raycast(Vec3 o, Vec3 d, float maxDist, std::vector<RaycastHit>& out);
    void SphereCast(Vec3 o, float r, Vec3 d, float maxDist, std::vector<RaycastHit>& out);
    void Overlap(Vec3 c, float r, std::vector<RaycastHit>& out);
    std::vector<physics_detail::QueryFound> queryFound;
    std::unique_ptr<btAlignedObjectArray<const btDbvtNode*>> queryStack;
};

}  // namespace engine
