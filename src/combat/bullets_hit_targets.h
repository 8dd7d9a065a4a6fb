// What a collider's object is to a projectile: the room on the object itself, and the unit,
// brick, balloon and bonus in its parents (as GetComponent and FindInParents answer). A volley's
// projectiles meet the same rooms and bricks frame after frame while nothing in the tree
// changes, so each collider's answer is kept with the tree's change count
// (GameObject::TreeChangeCount) and found again by walking only once that count moves on.
#pragma once

#include <cstdint>
#include <vector>

#include "army/units_system.h"
#include "castle/castle_system.h"
#include "engine/physics/collider.h"

namespace game {

struct BulletHitTargets {
    RoomRef* room = nullptr;
    UnitObject* unit = nullptr;
    BrickObject* brick = nullptr;
    BalloonRef* balloon = nullptr;
    BonusRef* bonus = nullptr;
};

class BulletHitTargetsCache {
public:
    // The answer for a live collider, as walking its object and parents gives it now.
    BulletHitTargets Find(const engine::Collider& collider);

private:
    struct Entry {
        uint64_t treeChanges = ~uint64_t{0};  // the count it was found at; never a current one
        BulletHitTargets targets;
    };
    // By the collider's object slot (slots are reused, so kept dense). A slot passes to another
    // object only once its collider is freed, which moves the count: an entry found at the
    // current count is the current collider's.
    std::vector<Entry> entries_;
};

}  // namespace game
