// Rigid bodies: simulated (dynamic) or driven by their transform (kinematic).
//
// A dynamic body drives its object's transform: after each physics step its simulated placement
// is written back. A kinematic body follows its transform and pushes dynamic bodies it meets;
// forces do not move it. The body's shape is every enabled, non-trigger collider on its object
// and on descendants that have no nearer Rigidbody.
//
// The fields (mass, drag, flags) take effect at the next physics step, or at once when a force or
// velocity is applied to the body; switching kinematic <-> dynamic keeps the placement and starts
// the body at rest.
#pragma once

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/transient.h"

namespace engine {

namespace physics_detail {
struct BodyRec;
}

// How a force is applied. Force and Acceleration act over the next physics step (Acceleration
// ignores the mass); Impulse and VelocityChange change the velocity at once (VelocityChange
// ignores the mass).
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

class Rigidbody : public Component {
    KF_COMPONENT(Rigidbody)
    float mass = 1;          // kilograms; clamped to at least 1e-7
    float drag = 0;          // linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    Rigidbody() = default;
    ~Rigidbody() override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vec3 w);
    // World centre of mass: the volume-weighted centre of the body's colliders (the object's
    // origin when it has none).
    Vec3 worldCenterOfMass() const;

    // Ignored by kinematic bodies and bodies outside a world. A sleeping body is woken first.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition`, applied at the centre of mass. Its strength falls off
    // linearly from `explosionForce` at the centre to 0 at `explosionRadius`; a body whose centre
    // of mass lies farther away gets nothing (radius 0 means no falloff). `upwardsModifier` lowers
    // the apparent centre by that much, so the push lifts.
    void AddExplosionForce(float explosionForce, Vec3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

private:
    friend class PhysicsModule;
    void EnsureRegistered();
    // A copy is a new body at rest: it registers on its own when its object enters a world.
    Transient<physics_detail::BodyRec*> rec_;
    // Velocity set while the body has no simulation record yet.
    Transient<Vec3> pendingVelocity_;
    Transient<Vec3> pendingAngular_;
};
BOOST_DESCRIBE_STRUCT(Rigidbody, (), (mass, drag, angularDrag, useGravity, isKinematic))

}  // namespace engine
