// Creates the projectile of every shot WeaponsEvents.Fire announces: at the weapon's fire point,
// of the kind the weapon shoots, with the launch vector target assignment gave its unit, and
// lists it in BulletsData.Bullets.
//
// A shot that cannot be made (no weapon kind, no projectile kind for the weapon's Bomb flag, no
// fire point, no owner) creates nothing; the authored gap is logged once per weapon kind.
#pragma once

#include <vector>

#include "combat/bullets_system.h"
#include "combat/weapons_system.h"
#include "engine/core/slot.h"

namespace game {

class BulletsCreateLogic : public engine::Component {
    KF_COMPONENT(BulletsCreateLogic)
public:
    // Creation: subscribes to WeaponsEvents.Fire.
    void Awake() override;

    // The Fire handler: nothing when the weapon's kind has no Bullet, else CreateBullet.
    void BulletCreate(WeaponObject* weapon);
    // Creates, names ("1", "2", ... for the component's life) and lists one projectile; null
    // when the shot cannot be made.
    BulletObject* CreateBullet(WeaponObject* weapon);
    // Copies the kind's radius and speed and the shooting unit's damage.
    static void SetParams(const WeaponObject& weapon, BulletObject& bullet);

    int _counter = 0;  // projectiles created so far

private:
    // The projectile kind the weapon shoots now; null (logged once per weapon kind) when absent.
    const engine::AssetPtr<BulletPreset>* ChosenPreset(const WeaponObject& weapon);
    void ReportOnce(const void* what, const std::string& message);

    engine::Subscriptions subs_;
    std::vector<const void*> reported_;
};
BOOST_DESCRIBE_STRUCT(BulletsCreateLogic, (), (_counter))

}  // namespace game
