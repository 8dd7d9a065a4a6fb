// The battle camera and the referee of the turn: it tilts and turns the camera pivot for each
// state, shows the red castle before the first aim, puts the camera rig's follow marker on the
// right castle or on a fly point running ahead of the volley, decides when a volley is over,
// holds the view on the castle shot at, and then hands the turn to the other side.
//
// Both volleys end the same way: when the fly point comes within CastleDistanceHookCamera of
// the target castle, or when no projectile is left and the volley has lasted its time, so an
// arc that never comes near the other castle (a red aim near the vertical) cannot stall a turn.
#pragma once

#include "combat/aim_camera_rules.h"
#include "combat/aim_system.h"
#include "core/hook_order.h"
#include "core/shared_types.h"
#include "engine/core/routine.h"
#include "services/camera_system.h"

namespace game {

class AimCameraLogic : public engine::Component {
    KF_COMPONENT(AimCameraLogic)
    KF_HOOK_ORDER(AimCameraLogic)
public:
    // Creation: takes the aim and the main camera rig's preset; subscribes LevelRestart.
    void Awake() override;
    // Every frame after all per-frame work, unless the game is paused: turns the pivot toward
    // its targets, then the steps of the level state in order, each reading the state afresh
    // (BlueMerge, BlueShowRedCastle, BlueAimReady, BlueAimProgress, BlueArrowsFly,
    // BlueArrowsFlyEnd, RedAimProgress, RedFire, RedArrowsFly, RedArrowsFlyEnd).
    void LateUpdate() override;

    // The camera rig follows targetPoint from now on: its marker goes under the node (keeping
    // its world placement) and to the node's origin, or for a castle to the middle of its row of
    // towers (a castle's origin is its first tower: looking there would leave the others off
    // screen). Nothing without a rig, marker or node.
    void SetCameraPoint(engine::GameObject* targetPoint);
    // The point of the current aim's arc at flight parameter timeStamp from startPos, its height
    // held at 0 or above.
    engine::Vec3 GetPosition(engine::Vec3 startPos, float timeStamp);
    // A new level: the camera follows the blue castle, and a volley cut short by the end of the
    // battle is forgotten, so the next battle's first volley is followed from its start.
    void LevelRestart();

    float _time = 0;          // game clock deadline of the current wait
    bool _blueFire = false;   // following the current blue volley
    bool _redFire = false;    // following the current red volley
    float _cameraHeight = 0;  // target tilt of the pivot, degrees about x
    float _cameraRotate = 0;  // target turn of the pivot, degrees about y

private:
    // The castles' reference points and the fly point on the aim (null when not wired).
    engine::GameObject* CastleNode(UnitSide side);
    engine::GameObject* FlyPoint();
    void TurnPivot(float dt);
    void PivotTargets(float height, float rotate);
    // One frame of the side's volley; ends it when the rule says so.
    void FlyVolley(UnitSide side, float clock, float dt);
    void StartVolley(UnitSide side, float clock);
    // `line` tells the debug log why: 1 timed out, 2 reached the target castle.
    void EndVolley(UnitSide side, int line, float clock);

    // Where the marker sits under a castle node: the middle of what is built along the row,
    // measured when the marker moves there (a castle only changes between battles).
    engine::Vec3 CastleMiddle(engine::GameObject& castle) const;

    engine::Ref<AimObject> _aim;
    engine::AssetPtr<CameraPreset> _cameraPreset;
    engine::Vec3 _markerLocal;  // the marker's place under its present node
};
BOOST_DESCRIBE_STRUCT(AimCameraLogic, (), ())

}  // namespace game
