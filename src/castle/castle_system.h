// The castle model: the two castles, the tower / room / balloon / bonus templates chosen by
// kind, and the bricks that projectiles knock out. The layouts are in castle/castle_layout.h.
//
// Kinds by identifier: a template is the first entry of its CastleSettings list with the wanted
// ID; an identifier below 1 means "none". Bonus kind 1 is the bomb.
#pragma once

#include <string>
#include <vector>

#include "army/units_system.h"
#include "castle/bomb.h"  // the explosion the projectile collision sets off
#include "castle/castle_layout.h"
#include "castle/tower_slots.h"
#include "combat/bullets_system.h"
#include "core/feature.h"
#include "core/shared_types.h"
#include "engine/core/math.h"
#include "engine/core/slot.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"


namespace game {

// On the root of a tower template.
class TowerRef : public engine::Component {
    KF_COMPONENT(TowerRef)
    int ID = 0;
    engine::Ref<engine::GameObject> CombineMesh;  // its child meshes are merged at build
    engine::Ref<engine::GameObject> RoomPoint;    // where a room goes
    std::vector<engine::Ref<engine::GameObject>> MeshWithVariants;  // one child of each is shown
    std::vector<engine::Ref<engine::GameObject>> RedDecor;   // shown on a red castle only
    std::vector<engine::Ref<engine::GameObject>> BlueDecor;  // shown on a blue castle only
};
BOOST_DESCRIBE_STRUCT(TowerRef, (), (ID, CombineMesh, RoomPoint, MeshWithVariants, RedDecor, BlueDecor))

class TowerPreset : public engine::Asset {
    KF_ASSET(TowerPreset)
    engine::Ref<TowerRef> Ref;                  // not read
    engine::AssetPtr<game::UnitPreset> UnitPreset;  // not read
};
BOOST_DESCRIBE_STRUCT(TowerPreset, (), (Ref, UnitPreset))

// On the root of a room template.
class RoomRef : public engine::Component {
    KF_COMPONENT(RoomRef)
    int ID = 0;
    engine::Ref<engine::GameObject> UnitPoint;  // the room's unit group (and merge tile) stand here
    UnitSide Side = UnitSide::None;             // set at build
    bool IsActive = false;                      // true at build; false once destroyed
    float FireLineDist = 0;
    bool IsTarget = false;
};
BOOST_DESCRIBE_STRUCT(RoomRef, (), (ID, UnitPoint, Side, IsActive, FireLineDist, IsTarget))

// A destructible brick of a castle model.
class BrickObject : public engine::Component {
    KF_COMPONENT(BrickObject)
    bool IsDead = false;
    UnitSide Side = UnitSide::None;  // set at build
};
BOOST_DESCRIBE_STRUCT(BrickObject, (), (IsDead, Side))

// On the root of a balloon template.
class BalloonRef : public engine::Component {
    KF_COMPONENT(BalloonRef)
    int ID = 0;
    std::vector<engine::Ref<engine::GameObject>> RemoveObjects;  // removed when popped
    engine::Ref<engine::Collider> BalloonCollider;
    engine::Ref<engine::Rigidbody> Body;
    engine::Ref<engine::GameObject> FX_Explosion;  // activated when popped
    engine::Ref<BulletObject> Bullet;              // the load, dropped when popped
    engine::Ref<engine::GameObject> UnitPoint;     // where the riding group stands
};
BOOST_DESCRIBE_STRUCT(BalloonRef, (), (ID, RemoveObjects, BalloonCollider, Body, FX_Explosion, Bullet, UnitPoint))

// On the root of a bonus template.
class BonusRef : public engine::Component {
    KF_COMPONENT(BonusRef)
    int ID = 0;  // 1: the bomb
    std::vector<engine::Ref<engine::GameObject>> RemoveObjects;  // removed when taken
    engine::Ref<engine::Collider> BonusCollider;
    engine::Ref<engine::GameObject> FX_Explosion;
    bool IsActive = false;  // false once taken
    float FireLineDist = 0;
    bool IsTarget = false;
};
BOOST_DESCRIBE_STRUCT(BonusRef, (), (ID, RemoveObjects, BonusCollider, FX_Explosion, IsActive, FireLineDist, IsTarget))

// One castle.
class CastleObject : public engine::Component {
    KF_COMPONENT(CastleObject)
    engine::AssetPtr<CastlePreset> Preset;  // blue: a run-time copy; red: the level's layout
    engine::Ref<CastleRef> Ref;
    std::vector<engine::Ref<UnitObject>> UnitsWithBomb;  // the blue castle's bomb carriers
    std::vector<engine::Ref<RoomRef>> Rooms;             // rebuilt at every build
    std::vector<engine::Ref<BonusRef>> Bonuses;          // rebuilt at every build
    int AmountUnits = 0;     // active units of this side, counted every battle frame
    int AmountUnitsMax = 0;  // AmountUnits when the battle started
    bool LoadFromPreset = false;  // authoring-tool flags; not read
    bool SaveToPreset = false;
};
BOOST_DESCRIBE_STRUCT(CastleObject, (),
                      (Preset, Ref, UnitsWithBomb, Rooms, Bonuses, AmountUnits, AmountUnitsMax, LoadFromPreset,
                       SaveToPreset))

class CastleSettings : public engine::Asset {
    KF_ASSET(CastleSettings)
    int CostArcher = 0;   // not read
    int CostBallist = 0;  // not read
    float CostCoeff = 0;  // not read
    std::vector<engine::Ref<TowerRef>> Towers;
    std::vector<engine::Ref<RoomRef>> Rooms;
    std::vector<engine::Ref<UnitGroup>> BlueUnits;
    std::vector<engine::Ref<UnitGroup>> RedUnits;
    std::vector<engine::Ref<BalloonRef>> AirBalloons;
    std::vector<engine::Ref<BonusRef>> Bonuses;
};
BOOST_DESCRIBE_STRUCT(CastleSettings, (),
                      (CostArcher, CostBallist, CostCoeff, Towers, Rooms, BlueUnits, RedUnits, AirBalloons, Bonuses))

struct CastleData {
    KF_RECORD(CastleData)
    engine::Ref<CastleObject> BlueCastle;  // wired in the scene
    engine::Ref<CastleObject> RedCastle;   // wired in the scene
    int AmountBombs = 0;                   // bombs the player holds (stored with the level progress)
};
BOOST_DESCRIBE_STRUCT(CastleData, (), (BlueCastle, RedCastle, AmountBombs))

struct CastleEvents {
    engine::Slot<void(BonusRef*)> TakeBonus{"CastleEvents.TakeBonus"};
    engine::Slot<void(int)> ReleaseBonus{"CastleEvents.ReleaseBonus"};
};

KF_FEATURE_SYSTEM(Castle)

}  // namespace game
