/*
 * Answers what a collider's object carries from a table indexed by object slot, walking the tree
 * again only when its change count differs from the entry's.
 */
#include "combat/bullets_hit_targets.h"

#include <algorithm>

namespace game {

BulletHitTargets BulletHitTargetsCache::Find(const engine::Collider& collider) {
    const uint32_t slot = collider.ObjectSlot();
    // At least doubles, so rising slots seldom reallocate: slot 8 with 8 entries gives 16.
    if (slot >= entries_.size()) entries_.resize(std::max<size_t>(slot + 1, entries_.size() * 2));
    Entry& e = entries_[slot];
    const uint64_t now = engine::GameObject::TreeChangeCount();
    if (e.treeChanges == now) return e.targets;
    const engine::GameObject& hit = collider.gameObject();
    BulletHitTargets& t = e.targets;
    t.room = hit.GetComponent<RoomRef>();
    hit.FindInParents(t.unit, t.brick, t.balloon, t.bonus);
    e.treeChanges = now;
    return t;
}

}  // namespace game
