// Moves every projectile in flight along its ballistic arc, one frame at a time, and stops the
// ones that have come down below the ground. A level being cleared takes every projectile of
// the list with it, so no shot of the last battle lands in the next one's castles.
#pragma once

#include "combat/bullets_system.h"
#include "core/hook_order.h"
#include "engine/core/slot.h"

namespace game {

class BulletsFlyLogic : public engine::Component {
    KF_COMPONENT(BulletsFlyLogic)
    KF_HOOK_ORDER(BulletsFlyLogic)
public:
    // Creation: subscribes to LevelsEvents.LevelClear.
    void Awake() override;
    // Every frame after all per-frame work, paused or not: drops the projectiles that are gone,
    // inactive or hidden from the list, then moves the rest in list order; one that ends below
    // height 0 stops, quivers and is destroyed 5 seconds later.
    void LateUpdate() override;

    // Advances the projectile's flight parameter by the frame's share of its speed and puts it
    // on its arc, facing along the step just made. A speed of 0 or less leaves it alone.
    static void FlyToBallisticVector(BulletObject& bullet, float deltaTime);
    // Stops a projectile where it is: inactive, quivering, destroyed 5 seconds later.
    static void StopBullet(BulletObject& bullet);
    // LevelClear: destroys every listed projectile and empties the list.
    static void ClearBullets();

private:
    engine::Subscriptions subs_;
};
BOOST_DESCRIBE_STRUCT(BulletsFlyLogic, (), ())

}  // namespace game
