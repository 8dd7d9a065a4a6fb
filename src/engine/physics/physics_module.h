// The physics of one world: the simulation (fixed steps of 0.02 s) and the scene queries.
//
// Colliders and bodies register themselves when first woken and leave when destroyed.
// Physics never calls game code: a step only moves bodies and writes their placement back.
//
// Queries return every hit, nearest first; hits at the same distance come in collider creation
// order (ObjectSerial), so equal input gives equal output. They see the scene as it is at the
// call: objects moved since the last step are brought up to date first. A ray that starts
// inside a collider does not hit it; a sphere cast reports colliders that already overlap the
// sphere at its start with distance 0.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace engine {

class Rigidbody;

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{};   // on the collider's surface (overlaps: its point nearest the query centre)
    Vec3 normal{};  // the surface normal there, pointing out of the collider
    float distance = 0;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};
BOOST_DESCRIBE_STRUCT(RaycastHit, (), (collider, point, normal, distance))

class PhysicsModule : public WorldModule {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsModule(World& world);
    ~PhysicsModule() override;
    PhysicsModule(const PhysicsModule&) = delete;
    PhysicsModule& operator=(const PhysicsModule&) = delete;

    // Runs the fixed steps that have come due, each followed by writing dynamic bodies back.
    void PhysicsStep(double dt) override;
    // Fixed steps run so far.
    int64_t stepCount() const;

    Vec3 gravity() const;
    void SetGravity(Vec3 g);

    // Every collider the ray crosses within maxDistance. A zero or non-finite direction, a
    // negative distance or non-finite input gives no hits.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity);
    // Every collider a sphere of `radius` touches while moving from origin along direction over
    // maxDistance; overlaps at the start come first with distance 0.
    std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                          float maxDistance = kInfinity);
    // Every collider touching the sphere; distance is from the centre to the collider (0 when
    // the centre is inside).
    std::vector<RaycastHit> OverlapSphere(Vec3 centre, float radius);

    // The same queries into a caller's buffer: `hits` is cleared and filled, and returns its size.
    // A buffer kept from frame to frame keeps its capacity, so a warm query allocates nothing.
    size_t RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& hits);
    size_t SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                         std::vector<RaycastHit>& hits);
    size_t OverlapSphere(Vec3 centre, float radius, std::vector<RaycastHit>& hits);

    // Applies every pending change now: placements, shape fields, trigger and body flags.
    void SyncTransforms();

    // Internal record keeping behind the components (pimpl: no physics library types here).
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// The current world's physics (World::Current()); empty results without a current world.
namespace Physics {
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = PhysicsModule::kInfinity);
template <class R>
std::vector<RaycastHit> RaycastAll(const R& ray, float maxDistance = PhysicsModule::kInfinity) {
    return RaycastAll(ray.origin, ray.direction, maxDistance);
}
std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                      float maxDistance = PhysicsModule::kInfinity);
std::vector<RaycastHit> OverlapSphere(Vec3 centre, float radius);
// Buffer forms, as PhysicsModule's (an empty buffer without a current world).
size_t RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& hits);
template <class R>
size_t RaycastAll(const R& ray, float maxDistance, std::vector<RaycastHit>& hits) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, hits);
}
size_t SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, std::vector<RaycastHit>& hits);
size_t OverlapSphere(Vec3 centre, float radius, std::vector<RaycastHit>& hits);
}  // namespace Physics

// Registers every physics component type by name.
void RegisterPhysicsTypes();

}  // namespace engine
