// The projectiles a weapon shoots: the model parts, the kinds and the projectile in flight.
//
// A projectile names the weapon that shot it, and weapon kinds name the projectile kinds they
// shoot: this header only declares WeaponObject, so BulletObject's type record is built where
// the weapon records are complete (combat/register_combat.cpp).
#pragma once

#include <string>

#include "core/feature.h"
#include "core/shared_types.h"
#include "engine/core/declared_component.h"
#include "engine/core/math.h"

namespace game {

class WeaponObject;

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
    engine::Ref<engine::GameObject> FX_Hit;  // not used by the battle
    bool DestroyAfterHit = false;            // not used by the battle
    float Radius = 0;    // hit-test radius
    float FlySpeed = 0;  // growth of the flight parameter per second
    float Damage = 0;    // what target assignment books against a target per attacker
};
BOOST_DESCRIBE_STRUCT(BulletPreset, (), (ID, Name, Icon, Template, FX_Hit, DestroyAfterHit, Radius, FlySpeed, Damage))

// One projectile in flight or just landed.
class BulletObject : public engine::Component {
    KF_COMPONENT_DECLARED(BulletObject)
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
    float MaxBulletDistance = 0;
};
BOOST_DESCRIBE_STRUCT(BulletObject, (),
                      (Preset, Ref, IsActive, Side, WeaponOwner, StartPoint, BallisticVector, Gravity, ProjectileRadius,
                       ProjectileDamage, ProjectileSpeed, CurrentDistance, ForwardStep, MaxBulletDistance))

}  // namespace game
