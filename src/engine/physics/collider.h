// Colliders: the shapes physics queries hit and bodies collide with.
//
// A collider belongs to the nearest Rigidbody on its object or an ancestor (it moves with that
// body); without one it is static. Shapes are given in the object's local space and follow its
// world placement, including its scale.
//
// Who is hit: a collider on an object that is inactive in the hierarchy, or whose `enabled` is
// false, is hit by nothing (no query, no contact). A trigger (`isTrigger`) takes no part in
// contacts but is still hit by queries.
//
// When changes are seen: moving, re-parenting, activating and `enabled` are seen by the next
// query. The shape fields (center, size, radius, height, direction) and `isTrigger` are applied
// at the next physics step or PhysicsModule::SyncTransforms(); SetConvexPoints at once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/transient.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
struct ColliderRec;
}

// A collider's shape in its object's local space, before scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexHull };
    Kind kind = Kind::Box;
    Vec3 center{};
    Vec3 size{1, 1, 1};  // box: full extents
    float radius = 0.5f;  // sphere, capsule
    float height = 2;     // capsule: full height, caps included
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    // Convex hull: the points and a version that changes whenever they do.
    std::shared_ptr<const std::vector<Vec3>> points;
    uint64_t pointsVersion = 0;
};
// Same description (hull points by identity and version).
bool SameShape(const ColliderShape& a, const ColliderShape& b);

class Collider : public Component {
public:
    static constexpr const char* kTypeName = "Collider";

    bool isTrigger = false;

    ~Collider() override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The body this collider moves with: the nearest Rigidbody on its object or an ancestor
    // (active objects only); null for a static collider.
    Rigidbody* attachedRigidbody() const;
    virtual ColliderShape shape() const = 0;
    // shape() == applied, without building a description (checked for every collider each step).
    virtual bool ShapeMatches(const ColliderShape& applied) const { return SameShape(shape(), applied); }

protected:
    Collider() = default;
    // Tells the physics at once that shape() changed (for changes made through setters).
    void ShapeChanged();

private:
    friend class PhysicsModule;
    void EnsureRegistered();
    // A copy is a new collider: it registers on its own when its object enters a world.
    Transient<physics_detail::ColliderRec*> rec_;
};
BOOST_DESCRIBE_STRUCT(Collider, (), (isTrigger))

class BoxCollider : public Collider {
    KF_COMPONENT(BoxCollider)
    Vec3 center{};
    Vec3 size{1, 1, 1};
    ColliderShape shape() const override;
    bool ShapeMatches(const ColliderShape& applied) const override;
};
BOOST_DESCRIBE_STRUCT(BoxCollider, (Collider), (center, size))

class SphereCollider : public Collider {
    KF_COMPONENT(SphereCollider)
    Vec3 center{};
    float radius = 0.5f;
    ColliderShape shape() const override;
    bool ShapeMatches(const ColliderShape& applied) const override;
};
BOOST_DESCRIBE_STRUCT(SphereCollider, (Collider), (center, radius))

// A capsule along one local axis; `height` includes both caps (a height below twice the radius
// makes it a sphere). Scale: the radius takes the larger of the two other axes' scales.
class CapsuleCollider : public Collider {
    KF_COMPONENT(CapsuleCollider)
    Vec3 center{};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 x, 1 y, 2 z
    ColliderShape shape() const override;
    bool ShapeMatches(const ColliderShape& applied) const override;
};
BOOST_DESCRIBE_STRUCT(CapsuleCollider, (Collider), (center, radius, height, direction))

// The convex hull of a point set in the object's local space (a mesh's vertices, handed over by
// whoever owns the mesh). Non-finite points are ignored; fewer than four usable points, or
// points that span no volume, give a collider that nothing hits.
class MeshCollider : public Collider {
    KF_COMPONENT(MeshCollider)
    MeshCollider();

    void SetConvexPoints(std::vector<Vec3> points);
    // A set shared with other colliders (it must never change in place): nothing is copied.
    void SetConvexPoints(std::shared_ptr<const std::vector<Vec3>> points);
    const std::vector<Vec3>& convexPoints() const;
    ColliderShape shape() const override;
    bool ShapeMatches(const ColliderShape& applied) const override;

private:
    // Shared with copies: the points never change in place, a new set replaces them.
    std::shared_ptr<const std::vector<Vec3>> points_;
    uint64_t version_ = 0;
};
BOOST_DESCRIBE_STRUCT(MeshCollider, (Collider), ())

}  // namespace engine
