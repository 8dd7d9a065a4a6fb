// The projectiles a weapon shoots: the model parts, the kinds and the projectile in flight.
//
// A projectile names the weapon that shot it, and weapon kinds name the projectile kinds they
// shoot: this header only declares WeaponObject; the type records are built in
// combat/register_combat.cpp, where the weapon records are complete.
#pragma once

#include <string>
#include <vector>

#include "core/feature.h"
#include "core/shared_types.h"
#include "engine/core/math.h"
#include "engine/core/slot.h"
#include "engine/physics/physics_module.h"

namespace game {

class WeaponObject;
class UnitObject;

// On a projectile's model.
class BulletRef : public engine::Component {
    KF_COMPONENT(BulletRef)
    engine::Ref<engine::GameObject> Trail;  // trail stand-in; not used by the battle
    engine::Ref<engine::GameObject> Mesh;   // the visible mesh node (the quiver turns it)
};
BOOST_DESCRIBE_STRUCT(BulletRef, (), (Trail, Mesh))

// One kind of projectile: arrow, bolt or bomb.
class BulletPreset : public engine::Asset {
    KF_ASSET(BulletPreset)
    int ID = 0;
    std::string Name;
    std::string Icon;
    engine::Ref<BulletRef> Template;         // model template
    engine::Ref<engine::GameObject> FX_Hit;  // burst where this kind wounds a unit or knocks a brick loose
    bool DestroyAfterHit = false;            // not used by the battle
    float Radius = 0;    // hit-test radius
    float FlySpeed = 0;  // growth of the flight parameter per second
    float Damage = 0;    // what target assignment books against a target per attacker
    // Camera kick (0 to 1) when this kind wounds a unit or knocks a brick loose; 0 for none.
    float HitShake = 0;
};
BOOST_DESCRIBE_STRUCT(BulletPreset, (),
                      (ID, Name, Icon, Template, FX_Hit, DestroyAfterHit, Radius, FlySpeed, Damage, HitShake))

// One projectile in flight or just landed.
class BulletObject : public engine::Component {
    KF_COMPONENT(BulletObject)
    engine::AssetPtr<BulletPreset> Preset;
    engine::Ref<BulletRef> Ref;  // empty when the preset has no template
    bool IsActive = false;       // in flight and able to hit
    UnitSide Side = UnitSide::None;
    engine::Ref<game::WeaponObject> WeaponOwner;
    engine::Vec3 StartPoint;
    engine::Vec3 BallisticVector;
    float Gravity = 0;
    float ProjectileRadius = 0;
    float ProjectileDamage = 0;
    float ProjectileSpeed = 0;
    float CurrentDistance = 0;
    float ForwardStep = 0;
    engine::RaycastHit Hit;                  // the hit the collision pass is handling
    engine::Ref<engine::Collider> HitCollider;  // its collider
    float MaxBulletDistance = 0;
};
BOOST_DESCRIBE_STRUCT(BulletObject, (),
                      (Preset, Ref, IsActive, Side, WeaponOwner, StartPoint, BallisticVector, Gravity, ProjectileRadius,
                       ProjectileDamage, ProjectileSpeed, CurrentDistance, ForwardStep, Hit, HitCollider,
                       MaxBulletDistance))

class BulletsSettings : public engine::Asset {
    KF_ASSET(BulletsSettings)
};
BOOST_DESCRIBE_STRUCT(BulletsSettings, (), ())

struct BulletsData {
    KF_RECORD(BulletsData)
    // Every projectile in flight or just stopped; empty from the start of the game.
    std::vector<engine::Ref<BulletObject>> Bullets;
};
BOOST_DESCRIBE_STRUCT(BulletsData, (), (Bullets))

// Raised by the collision pass for the effects of a hit; the hit is already applied.
struct BulletsEvents {
    // A projectile knocked a brick loose (it sits on the brick).
    engine::Slot<void(BulletObject*)> BulletDamage{"BulletsEvents.BulletDamage"};
    // A projectile wounded a unit (stuck in it; the unit's Health is already lowered).
    engine::Slot<void(BulletObject*, UnitObject*)> DamageUnit{"BulletsEvents.DamageUnit"};
};

KF_FEATURE_SYSTEM(Bullets)

}  // namespace game
