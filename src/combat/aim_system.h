// The aim: the one launch vector of the battle, owned by the side whose turn it is, with the
// force and elevation chosen, the dots of its arc and the castles' reference points. Every arc
// of the battle follows one law: point(t) = start + t * v, lowered by g * t^2 / 2 (g =
// AimPreset.Gravity); t is a flight parameter, not seconds.
#pragma once

#include <vector>

#include "combat/aim_math.h"       // the arc law in numbers: the bots follow the same arcs
#include "combat/target_search.h"  // how far along an arc is sampled, and where units are aimed
#include "core/feature.h"
#include "engine/core/math.h"
#include "engine/core/slot.h"

namespace game {

// On the aim's object: the dot templates and the nodes the aim places things under.
class AimRef : public engine::Component {
    KF_COMPONENT(AimRef)
    engine::Ref<engine::GameObject> AimPoint;           // template of one aim dot
    engine::Ref<engine::GameObject> AimPointLast;       // template of one dot of the last shot
    engine::Ref<engine::GameObject> RootAimPoints;      // parent of the aim dots
    engine::Ref<engine::GameObject> RootAimPointsLast;  // parent of the last shot's dots
    engine::Ref<engine::GameObject> PointUI;            // anchor of the aim readout
    engine::Ref<engine::GameObject> FlyPoint;           // followed by the camera during a volley
};
BOOST_DESCRIBE_STRUCT(AimRef, (), (AimPoint, AimPointLast, RootAimPoints, RootAimPointsLast, PointUI, FlyPoint))

class AimPreset : public engine::Asset {
    KF_ASSET(AimPreset)
    int AmountPoints = 0;        // dots per drawn arc
    float StartTimeStamp = 0;    // flight parameter of the first dot and check point
    float DotSpacing = 0;        // flight parameter between neighbouring dots
    float MaxDistance = 0;       // launch speed = force / CoeffDistance * MaxDistance
    float RadiusAiming = 0;      // capture radius of target search
    float RandomMiss = 0;        // upper end, percent, of the share of targets left out
    float CoeffDistance = 0;
    float Gravity = 0;           // shared by every arc of the battle
    float CastleDistanceHookCamera = 0;
    float TimeShowRedCastle = 0;  // seconds
    // Force (percent) below which letting go does not fire and no arc is drawn: a touch and
    // release on one spot, or a pull brought back to where it began, is no shot.
    float PullDeadZone = 0;
};
BOOST_DESCRIBE_STRUCT(AimPreset, (),
                      (AmountPoints, StartTimeStamp, DotSpacing, MaxDistance, RadiusAiming, RandomMiss, CoeffDistance,
                       Gravity, CastleDistanceHookCamera, TimeShowRedCastle, PullDeadZone))

class AimObject : public engine::Component {
    KF_COMPONENT(AimObject)
    engine::AssetPtr<AimPreset> Preset;
    engine::Ref<AimRef> Ref;
    std::vector<engine::Ref<engine::GameObject>> AimLinePoints;
    std::vector<engine::Ref<engine::GameObject>> LastAimLinePoints;
    float Distance = 0;  // horizontal range of the current aim, signed like BallisticVector.x
    engine::Vec3 BallisticVector;
    engine::Vec3 BallisticVectorLast;
    float Force = 0;  // percent
    float Angle = 0;  // degrees
    float ForceLast = 0;
    float AngleLast = 0;
    float Time = 0;  // flight clock of the volley camera
    engine::Ref<engine::GameObject> CastleBlue;  // reference point of the blue castle
    engine::Ref<engine::GameObject> CastleRed;   // reference point of the red castle
    engine::Vec3 GlobalTargetPoint;
    int CountTargetUnits = 0;
};
BOOST_DESCRIBE_STRUCT(AimObject, (),
                      (Preset, Ref, AimLinePoints, LastAimLinePoints, Distance, BallisticVector, BallisticVectorLast, Force,
                       Angle, ForceLast, AngleLast, Time, CastleBlue, CastleRed, GlobalTargetPoint, CountTargetUnits))

class AimSettings : public engine::Asset {
    KF_ASSET(AimSettings)
};
BOOST_DESCRIBE_STRUCT(AimSettings, (), ())

struct AimData {
    KF_RECORD(AimData)
    engine::Ref<AimObject> Aim;  // wired in the scene
};
BOOST_DESCRIBE_STRUCT(AimData, (), (Aim))

struct AimEvents {};

KF_FEATURE_SYSTEM(Aim)

}  // namespace game
