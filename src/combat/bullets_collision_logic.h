// Finds what each flying projectile struck during the last frame and applies the effect: an
// arrow wounds an enemy unit and sticks in it, knocks an enemy brick loose, pops a balloon so
// that its bomb drops, or takes a bonus; a bomb that reaches an active red room blows it up;
// anything else stops the projectile where it is. The rules are in combat/bullets_rules.h.
//
// The sweep of each projectile fills one buffer kept from frame to frame, so a pass allocates
// nothing once warm.
#pragma once

#include <vector>

#include "castle/castle_system.h"
#include "combat/bullets_hit_targets.h"
#include "combat/bullets_rules.h"
#include "combat/bullets_system.h"
#include "core/hook_order.h"
#include "engine/core/slot.h"
#include "engine/physics/physics_module.h"

namespace game {

class Bomb;

class BulletsCollisionLogic : public engine::Component {
    KF_COMPONENT(BulletsCollisionLogic)
    KF_HOOK_ORDER(BulletsCollisionLogic)
public:
    // Creation: subscribes to LevelsEvents.LevelClear (popped balloons are forgotten).
    void Awake() override;
    // Every frame after all per-frame work, paused or not: sweeps every active projectile over
    // twice its last step and handles the hits in the order the physics returns them (nearest
    // first) until one stops it; then lists the bombs that popped balloons released.
    void LateUpdate() override;

    // Classifies the hit stored in bullet.Hit and dispatches it.
    void CheckCollision(BulletObject* bullet);
    void CollisionToUnit(BulletObject* bullet, UnitObject* unit);
    void CollisionToBrick(BulletObject* bullet, BrickObject* brick);
    void CollisionToRoom(BulletObject* bullet, RoomRef* roomRef, Bomb* bomb);
    void CollisionToBalloon(BulletObject* bullet, BalloonRef* balloonRef);
    void CollisionToBonus(BulletObject* bullet, BonusRef* bonusRef);
    // Moves the riders of the balloon the bomb hung from into the explosion and removes the
    // balloon; a bomb that hung from no balloon skips this.
    void DestroyBalloonBasket(BulletObject* bullet, Bomb* bomb);

    float Force = 0;   // push given to a brick knocked loose
    float Radius = 0;  // radius of that push
    engine::Ref<engine::GameObject> Test;  // marker put beside the last brick knocked loose
    std::vector<engine::Ref<BulletObject>> _addBullets;  // released this pass, listed after it

private:
    void Sweep(BulletObject* bullet);
    bool Popped(const BalloonRef* balloon) const;

    std::vector<engine::RaycastHit> hits_;  // the current sweep's hits, reused
    BulletHitTargetsCache targets_;
    // Balloons popped since the level was built: a balloon pops once, however many of its
    // colliders later projectiles meet.
    std::vector<engine::Ref<BalloonRef>> popped_;
    engine::Subscriptions subs_;
};
BOOST_DESCRIBE_STRUCT(BulletsCollisionLogic, (), (Force, Radius, Test))

}  // namespace game
