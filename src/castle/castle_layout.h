// The castle layouts: where a castle's towers, balloons and bonuses stand and which kinds they
// are. Kept apart from the castle's scene records so that the level list and the stored level
// progress can name layouts without the army, weapon and physics records.
#pragma once

#include <string>
#include <vector>

#include "core/feature.h"
#include "core/shared_types.h"
#include "engine/core/math.h"

namespace game {

// One tower slot of a layout; also the stored form of the blue castle's towers.
struct TowerData {
    KF_RECORD(TowerData)
    engine::Vec3 Position;  // local under CastleRef.Towers; equal positions = the same slot
    int TowerID = 0;        // tower kind; below 1: no tower
    int RoomID = 0;         // room kind in the tower; below 1: no room
    int UnitID = 0;         // unit group kind in the room; below 1: empty room
};
BOOST_DESCRIBE_STRUCT(TowerData, (), (Position, TowerID, RoomID, UnitID))

struct AirBalloonData {
    KF_RECORD(AirBalloonData)
    engine::Vec3 Position;  // local under CastleRef.AirBalloons
    int AirBalloonID = 0;
    int UnitID = 0;  // group riding the balloon; below 1: none
};
BOOST_DESCRIBE_STRUCT(AirBalloonData, (), (Position, AirBalloonID, UnitID))

struct BonusData {
    KF_RECORD(BonusData)
    engine::Vec3 Position;  // local under CastleRef.Bonuses
    int BonusID = 0;
    int Amount = 0;  // not read
};
BOOST_DESCRIBE_STRUCT(BonusData, (), (Position, BonusID, Amount))

// On the castle object: the parent nodes of what a build places (cleared at every build).
class CastleRef : public engine::Component {
    KF_COMPONENT(CastleRef)
    engine::Ref<engine::GameObject> Towers;
    engine::Ref<engine::GameObject> AirBalloons;
    engine::Ref<engine::GameObject> Bonuses;
    engine::Ref<engine::GameObject> CameraPoint;  // not read
};
BOOST_DESCRIBE_STRUCT(CastleRef, (), (Towers, AirBalloons, Bonuses, CameraPoint))

// One castle layout. The blue castle builds from a run-time copy whose Towers is the player's
// working tower list; authored layouts are never written.
class CastlePreset : public engine::Asset {
    KF_ASSET(CastlePreset)
    std::string Name;
    std::string Icon;
    engine::Ref<CastleRef> Template;  // not read
    UnitSide Side = UnitSide::None;
    std::vector<BonusData> Bonus;
    std::vector<AirBalloonData> AirBalloon;
    std::vector<TowerData> Towers;
};
BOOST_DESCRIBE_STRUCT(CastlePreset, (), (Name, Icon, Template, Side, Bonus, AirBalloon, Towers))

}  // namespace game
