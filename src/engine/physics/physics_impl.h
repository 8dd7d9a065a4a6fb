// Records behind PhysicsModule (internal to src/engine/physics). Physics-library types are only
// named here, never included: the .cpp files that use them include the library.
//
// Two views of the same colliders:
//  - queries use exact world-space geometry kept in a bounding-volume tree of their own, one leaf
//    per collider (every registered collider, whatever its flags: hits are filtered by `enabled`
//    and activity when found);
//  - the simulation holds static colliders as collision objects and each body as a compound of
//    its enabled, non-trigger colliders. It is brought up to date before every step.
// What moved is found by comparing a snapshot of every tracked object's local placement (the
// objects with colliders or bodies, and their ancestors, each checked once).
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

private:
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
    Vec3 localCom{};

    // Applied field values.
    bool kinematic = false;
    bool gravity = true;
    float mass = 1, drag = 0, angularDrag = 0.05f;

    BodyRec();
    ~BodyRec();
};

// Local placement of an object, compared bit for bit.
struct Place {
    Vec3 p{};
    Quat r{};
    Vec3 s{};
};

// A tracked object: its placement as last seen and the tracked parent.
struct Node {
    const GameObject* go = nullptr;
    const GameObject* parentGo = nullptr;
    int parent = -1;
    Place place;
};

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsModule::Impl {
    using ColliderRec = physics_detail::ColliderRec;
    using BodyRec = physics_detail::BodyRec;

    explicit Impl(World& w);
    ~Impl();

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
    // Per collider / body (same index): tracked node, and "needs an update".
    std::vector<int> colliderNode, bodyNode;
    std::vector<uint8_t> colliderStale;

    // Tracked objects, parents before children; rebuilt when the set of records changes.
    std::vector<physics_detail::Node> nodes;
    std::unordered_map<const GameObject*, int> nodeIndex;
    std::vector<uint8_t> nodeIsRecord;  // the object of a collider or body (known alive)
    std::vector<uint8_t> nodeFresh;     // new to the table: counts as moved at the next scan
    std::vector<uint8_t> nodeSeen, nodeMoved;
    bool nodesStale = true;
    // Nothing to do for a query while no transform changed (when core counts changes) and no
    // record is stale.
    uint64_t seenTransformChanges = 0;
    bool anyStale = true;

    // ---- registration (components.cpp) ----
    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    void Attach(ColliderRec* rec);  // resolves the body a collider moves with
    void Detach(ColliderRec* rec);
    int TrackedNode(const GameObject* g);  // the table entry of g, or -1 (table to rebuild)
    void MarkStale(size_t colliderIndex) {
        colliderStale[colliderIndex] = 1;
        anyStale = true;
    }

    // ---- sync (sync.cpp) ----
    // Brings query geometry up to date with the scene.
    void SyncForQuery();
    // Also applies fields and flags to the simulation.
    void SyncAll();
    // Makes one body current (forces, velocities).
    void PrepareBody(BodyRec* b);
    void RebuildNodes();
    bool ScanNodes();  // false: the hierarchy changed shape (nodes must be rebuilt)
    void UpdateCollider(ColliderRec* rec);
    void ApplyColliderSim(ColliderRec* rec);

    // ---- simulation (bodies.cpp) ----
    void ApplyBody(BodyRec* b);
    void RebuildCompound(BodyRec* b);
    void RemoveFromCompound(ColliderRec* rec);
    void RemoveBody(BodyRec* b);
    void RemoveStatic(ColliderRec* rec);
    void Step();
    void WriteBack();
    void SetTreeLeaf(ColliderRec* rec);
    void RemoveTreeLeaf(ColliderRec* rec);

    // ---- queries (queries.cpp) ----
    std::vector<RaycastHit> Raycast(Vec3 o, Vec3 d, float maxDist);
    std::vector<RaycastHit> SphereCast(Vec3 o, float r, Vec3 d, float maxDist);
    std::vector<RaycastHit> Overlap(Vec3 c, float r);
};

}  // namespace engine
