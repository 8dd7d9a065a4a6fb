/*
 * Swaps control of a unit model between its animator and its bone bodies. InitRagdoll collects the
 * bones into the two lists and puts them to sleep; the other methods walk those lists, so it has
 * to run before them, and again if the bones change. ActivateRagdoll and DeActivateRagdoll flip
 * the main parts and the bones in opposite directions.
 */
#include "army/ragdoll.h"

#include <algorithm>

namespace game {

namespace {

void Asleep(engine::Rigidbody* b) {
    b->isKinematic = true;
    b->useGravity = false;
}
void Falling(engine::Rigidbody* b) {
    b->isKinematic = false;
    b->useGravity = true;
}
void Off(engine::Collider* c) {
    c->isTrigger = true;
    c->enabled = false;
}
void On(engine::Collider* c) {
    c->isTrigger = false;
    c->enabled = true;
}

template <class T>
void Drop(std::vector<engine::Ref<T>>& list, const T* item) {
    // A null item would otherwise match every dead reference in the list and remove those as well.
    if (!item) return;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.get() == item; }),
               list.end());
}

}  // namespace

void Ragdoll::InitRagdoll() {
    // Starting from empty lists makes repeated calls harmless; otherwise each bone would be listed
    // twice.
    Rigidbodies.clear();
    Colliders.clear();
    for (engine::Rigidbody* b : gameObject().GetComponentsInChildren<engine::Rigidbody>(false)) Rigidbodies.emplace_back(b);
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(false)) Colliders.emplace_back(c);
    Animation.Reset(gameObject().GetComponent<engine::Animator>());
    // The search can also find the main body and collider. Left in the lists, they would be
    // switched off by ActivateRagdoll and straight back on by its bone pass.
    Drop(Rigidbodies, MainRigibody.get());
    Drop(Colliders, MainCollider.get());
    DeActivateRagdollRigidbodies();
    DeactivateRagdollColliders();
}

void Ragdoll::ActivateRagdoll() {
    if (engine::Collider* c = MainCollider.get()) Off(c);
    if (engine::Rigidbody* b = MainRigibody.get()) Asleep(b);
    ActivateRagdollColliders();
    // An animator left running would go on posing the bones against the physics.
    if (engine::Animator* a = Animation.get()) a->enabled = false;
    ActivateRagdollRigidbodies();
}

void Ragdoll::DeActivateRagdoll() {
    if (engine::Collider* c = MainCollider.get()) On(c);
    if (engine::Rigidbody* b = MainRigibody.get()) Falling(b);
    DeactivateRagdollColliders();
    if (engine::Animator* a = Animation.get()) a->enabled = true;
    DeActivateRagdollRigidbodies();
}

void Ragdoll::AddForce() {
    for (const auto& r : Rigidbodies)
        if (engine::Rigidbody* b = r.get()) {
            // A kinematic body does not respond to forces, so it is woken first. Each body gets
            // the full force, not a share: direction (0, 0, 1) with power 200 gives (0, 0, 200) to
            // every bone. With the initial power of 0 the bodies wake but are not pushed.
            Falling(b);
            b->AddForce(ForceDirection * ForcePower, ForceMode);
        }
}

void Ragdoll::ActivateRagdollRigidbodies() {
    for (const auto& r : Rigidbodies)
        if (engine::Rigidbody* b = r.get()) Falling(b);
}

void Ragdoll::DeActivateRagdollRigidbodies() {
    for (const auto& r : Rigidbodies)
        if (engine::Rigidbody* b = r.get()) Asleep(b);
}

void Ragdoll::ActivateRagdollColliders() {
    for (const auto& r : Colliders)
        if (engine::Collider* c = r.get()) On(c);
}

void Ragdoll::DeactivateRagdollColliders() {
    for (const auto& r : Colliders)
        if (engine::Collider* c = r.get()) Off(c);
}

}  // namespace game
