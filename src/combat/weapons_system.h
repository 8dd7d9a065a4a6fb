// The weapons feature: weapon kinds, the weapon on each unit, and the registry of every weapon
// that takes part in the battle. The projectiles they shoot are in combat/bullets_system.h.
//
// A weapon names the unit that carries it and a unit its weapon: this header only declares
// UnitObject (army/units_system.h includes this one); the type records are built in
// combat/register_combat.cpp, where both are complete.
#pragma once

#include <string>
#include <vector>

#include "combat/bullets_system.h"
#include "core/feature.h"
#include "core/shared_types.h"
#include "engine/core/math.h"
#include "engine/core/slot.h"
#include "engine/render/particle_system.h"


namespace game {

class UnitObject;

enum class WeaponType : int32_t { None = 0, Destroy = 1, Building = 2 };
BOOST_DESCRIBE_ENUM(WeaponType, None, Destroy, Building)

// On a weapon's scene object.
class WeaponRef : public engine::Component {
    KF_COMPONENT(WeaponRef)
    engine::Ref<engine::GameObject> FirePoint;           // projectiles start here; start of the aim line
    engine::Ref<engine::ParticleSystem> FireMuzzle;      // muzzle flash; may be absent
    engine::Ref<engine::GameObject> WeaponIsActive;      // authored, not used by the battle
    engine::Ref<engine::GameObject> WeaponMesh;          // authored, not used by the battle
};
BOOST_DESCRIBE_STRUCT(WeaponRef, (), (FirePoint, FireMuzzle, WeaponIsActive, WeaponMesh))

// One kind of weapon: bow, ballista, bomb.
class WeaponPreset : public engine::Asset {
    KF_ASSET(WeaponPreset)
    int ID = 0;
    std::string Name;
    std::string Icon;
    engine::Ref<WeaponRef> Template;
    game::WeaponType WeaponType = game::WeaponType::None;
    engine::Ref<engine::GameObject> FX_Fire;  // fire effect template
    engine::AssetPtr<BulletPreset> Bullet;      // shot by an ordinary weapon
    engine::AssetPtr<BulletPreset> BulletBomb;  // shot when the weapon's Bomb flag is set
    float AttackRange = 0;     // a projectile flies at most 1.1 x this
    float DelayFire = 0;       // seconds from the muzzle flash to the projectile
    float FireInterval = 0;    // seconds between shots of one arming; 0: one shot per arming
    float RandomInterval = 0;  // upper end of the random extra added to every wait
};
BOOST_DESCRIBE_STRUCT(WeaponPreset, (),
                      (ID, Name, Icon, Template, WeaponType, FX_Fire, Bullet, BulletBomb, AttackRange, DelayFire,
                       FireInterval, RandomInterval))

// The weapon of one unit (somewhere under the unit's scene object).
class WeaponObject : public engine::Component {
    KF_COMPONENT(WeaponObject)
    engine::AssetPtr<WeaponPreset> Preset;
    engine::Ref<WeaponRef> Ref;
    engine::Ref<game::UnitObject> unitOwner;  // set when the unit is registered
    bool IsActive = false;                    // armed for the current volley
    float TimeToNextFire = 0;                 // game clock of the next shot
    bool Bomb = false;                        // shoots Preset.BulletBomb instead of Preset.Bullet
};
BOOST_DESCRIBE_STRUCT(WeaponObject, (), (Preset, Ref, unitOwner, IsActive, TimeToNextFire, Bomb))

class WeaponsSettings : public engine::Asset {
    KF_ASSET(WeaponsSettings)
    float ArcHeight = 3;  // not read by the battle
    float ArcTest = 1;    // not read by the battle
};
BOOST_DESCRIBE_STRUCT(WeaponsSettings, (), (ArcHeight, ArcTest))

struct WeaponsData {
    KF_RECORD(WeaponsData)
    // Every registered unit's weapon plus those of the blue castle's bomb carriers.
    std::vector<engine::Ref<WeaponObject>> Weapons;
};
BOOST_DESCRIBE_STRUCT(WeaponsData, (), (Weapons))

struct WeaponsEvents {
    engine::Slot<void()> InitWeapons{"WeaponsEvents.InitWeapons"};
    engine::Slot<void(WeaponObject*)> Fire{"WeaponsEvents.Fire"};  // a projectile is due
    engine::Slot<void(WeaponObject*)> WeaponsOn{"WeaponsEvents.WeaponsOn"};
    engine::Slot<void(WeaponObject*)> WeaponsOff{"WeaponsEvents.WeaponsOff"};
};

KF_FEATURE_SYSTEM(Weapons)

}  // namespace game
