// Switches a unit model between animated and physics-driven.
//
// Asleep (after InitRagdoll): every bone body is kinematic without gravity and every bone
// collider a disabled trigger, so the living unit is moved by its animation alone. Active:
// the bones fall under gravity and collide, the main body and collider of the living unit are
// switched off, the animator stops.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"

namespace game {

class Ragdoll : public engine::Component {
    KF_COMPONENT(Ragdoll)
    engine::Ref<engine::Collider> MainCollider;    // the living unit's collider; never a bone
    engine::Ref<engine::Rigidbody> MainRigibody;   // the living unit's body; never a bone
    engine::Ref<engine::Animator> Animation;       // overwritten by InitRagdoll
    std::vector<engine::Ref<engine::Rigidbody>> Rigidbodies;  // bone bodies, filled by InitRagdoll
    std::vector<engine::Ref<engine::Collider>> Colliders;     // bone colliders, filled by InitRagdoll

    // Run-time only (not authored).
    engine::ForceMode ForceMode = engine::ForceMode::Force;
    float ForcePower = 0;
    engine::Vec3 ForceDirection;
    bool IsTriggered = false;

    void InitRagdoll();
    void ActivateRagdoll();
    void DeActivateRagdoll();
    void AddForce();
    void ActivateRagdollRigidbodies();
    void DeActivateRagdollRigidbodies();
    void ActivateRagdollColliders();
    void DeactivateRagdollColliders();
};
BOOST_DESCRIBE_STRUCT(Ragdoll, (), (MainCollider, MainRigibody, Animation, Rigidbodies, Colliders))

}  // namespace game
