// Fires the armed weapons: each weapon's muzzle flash plays at its moment and, after the
// weapon's fire delay, WeaponsEvents.Fire announces the projectile.
//
// A weapon only fires while its owner takes part in the battle: an owner that is gone, whose
// object is inactive, or that is dead (IsActive false) disarms the weapon at its next check and
// cancels a shot still waiting out its delay. A level being cleared disarms every weapon and
// drops every shot still in its delay, so nothing of the last battle fires into the next one.
#pragma once

#include "combat/weapons_system.h"
#include "core/hook_order.h"
#include "engine/core/routine.h"

namespace game {

class WeaponsFireLogic : public engine::Component {
    KF_COMPONENT(WeaponsFireLogic)
    KF_HOOK_ORDER(WeaponsFireLogic)
    // Creation: subscribes to LevelsEvents.LevelClear.
    void Awake() override;
    // Every frame after all per-frame work: unless the game is paused, fires every valid weapon
    // whose moment has come, in registry order.
    void LateUpdate() override;

    // Whether the weapon may fire now; disarms it when its owner no longer takes part.
    bool CheckValidWeapon(WeaponObject* weapon);
    // Plays the muzzle flash and starts the delayed shot.
    void Fire(WeaponObject* weapon);
    // Waits the preset's DelayFire, then raises WeaponsEvents.Fire unless the shot was cancelled.
    engine::Routine FireWithDelay(engine::Ref<WeaponObject> weapon);

    // True when the weapon's owner is gone, inactive or dead.
    static bool OwnerGone(const WeaponObject& weapon);
    // LevelClear: disarms every registered weapon and drops the shots waiting out their delay.
    void DisarmAll();

private:
    // The registry as it stood when the pass began (a Fire handler may change it); kept between
    // frames so a pass allocates nothing once warm.
    std::vector<engine::Ref<WeaponObject>> pass_;
    engine::Subscriptions subs_;
};
BOOST_DESCRIBE_STRUCT(WeaponsFireLogic, (), ())

}  // namespace game
