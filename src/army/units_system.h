// The army: unit kinds, the units and groups in the castles' rooms, and the registry of every
// unit that takes part in the battle (UnitsData.Units).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "army/ragdoll.h"
#include "combat/weapons_system.h"
#include "core/feature.h"
#include "core/shared_types.h"
#include "engine/core/math.h"
#include "engine/core/slot.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"


namespace game {

class UnitGroup;

// A renderer and the material it shows once the unit is dead.
struct DieMaterial {
    KF_RECORD(DieMaterial)
    engine::Ref<engine::MeshRenderer> Mesh;
    engine::AssetPtr<engine::Material> Material;
};
BOOST_DESCRIBE_STRUCT(DieMaterial, (), (Mesh, Material))

// On the unit model template: its parts.
class UnitRef : public engine::Component {
    KF_COMPONENT(UnitRef)
    engine::Ref<engine::Animator> Animation;          // "Battle", "Falling", trigger "Idle 02"
    engine::Ref<game::Ragdoll> Ragdoll;
    engine::Ref<engine::GameObject> WeaponAnim;       // idle weapon, shown on the merge board
    engine::Ref<engine::GameObject> WeaponPivot;      // aiming pivot, shown in battle
    engine::Ref<engine::GameObject> WeaponPoint;      // not read
    std::vector<DieMaterial> DieMaterials;
    std::vector<engine::Ref<engine::Rigidbody>> HitPoints;  // entry 0: default hit point
};
BOOST_DESCRIBE_STRUCT(UnitRef, (), (Animation, Ragdoll, WeaponAnim, WeaponPivot, WeaponPoint, DieMaterials, HitPoints))

// One unit kind.
class UnitPreset : public engine::Asset {
    KF_ASSET(UnitPreset)
    int ID = 0;
    std::string Name;
    std::string Icon;
    engine::Ref<UnitRef> Template;
    float Health = 0;
    float Damage = 0;
    int Income = 0;  // paid when a red unit of this kind dies
};
BOOST_DESCRIBE_STRUCT(UnitPreset, (), (ID, Name, Icon, Template, Health, Damage, Income))

// One soldier.
class UnitObject : public engine::Component {
    KF_COMPONENT(UnitObject)
    engine::AssetPtr<UnitPreset> Preset;
    engine::Ref<UnitRef> Ref;
    bool IsActive = false;  // takes part in the battle (templates carry it set); false once dead
    UnitSide Side = UnitSide::None;
    engine::Ref<WeaponObject> Weapon;  // found under the unit at registration; may be empty
    engine::Vec3 TargetPoint;
    engine::Ref<game::UnitObject> TargetUnit;
    engine::Vec3 BallisticVector;
    float FireLineDist = 0;
    bool IsTarget = false;
    float Damage = 0;
    float Health = 0;
    float InputDamage = 0;
    engine::Ref<engine::Rigidbody> LastHitPoint;
};
BOOST_DESCRIBE_STRUCT(UnitObject, (),
                      (Preset, Ref, IsActive, Side, Weapon, TargetPoint, TargetUnit, BallisticVector, FireLineDist,
                       IsTarget, Damage, Health, InputDamage, LastHitPoint))

// A template-made bundle of units occupying one room.
class UnitGroup : public engine::Component {
    KF_COMPONENT(UnitGroup)
    int ID = 0;       // group kind (TowerData.UnitID)
    int MergeID = 0;  // kind two of these merge into; 0: cannot merge further
    int Cost = 0;     // not read (prices come from the merge screen)
    std::vector<engine::Ref<UnitObject>> Units;
};
BOOST_DESCRIBE_STRUCT(UnitGroup, (), (ID, MergeID, Cost, Units))

class UnitsSettings : public engine::Asset {
    KF_ASSET(UnitsSettings)
    engine::Ref<UnitGroup> NewUnit;  // not read
};
BOOST_DESCRIBE_STRUCT(UnitsSettings, (), (NewUnit))

struct UnitsData {
    KF_RECORD(UnitsData)
    // Every unit of both sides in the battle. The blue castle's bomb carriers are not in it
    // (their weapons are in WeaponsData.Weapons): they join a volley only when shown.
    std::vector<engine::Ref<UnitObject>> Units;
};
BOOST_DESCRIBE_STRUCT(UnitsData, (), (Units))

struct UnitsEvents {
    engine::Slot<void(int)> AddNewUnit{"UnitsEvents.AddNewUnit"};
    engine::Slot<void(UnitGroup*)> InitUnitGroup{"UnitsEvents.InitUnitGroup"};
    engine::Slot<void(UnitGroup*)> RemoveUnitGroup{"UnitsEvents.RemoveUnitGroup"};
    engine::Slot<void(UnitObject*)> RemoveUnit{"UnitsEvents.RemoveUnit"};
    engine::Slot<void(UnitObject*)> UnitDeath{"UnitsEvents.UnitDeath"};
    engine::Slot<void(UnitObject*)> UnitAdded{"UnitsEvents.UnitAdded"};
    engine::Slot<int()> GetFreeTowers{"UnitsEvents.GetFreeTowers"};
};

KF_FEATURE_SYSTEM(Units)

}  // namespace game
