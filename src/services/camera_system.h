// The camera rig: a body that glides after a target marker, a pivot under it that sets the
// viewing angle, and the camera at a distance under the pivot.
#pragma once

#include <string>

#include "core/feature.h"
#include "engine/core/math.h"
#include "engine/core/slot.h"
#include "engine/render/camera.h"
#include "services/camera_framing.h"  // the framing rule, published with the camera records

namespace game {

// On the rig: its camera and pivot.
class CameraRef : public engine::Component {
    KF_COMPONENT(CameraRef)
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> cameraPivot;
};
BOOST_DESCRIBE_STRUCT(CameraRef, (), (camera, cameraPivot))

class CameraPreset : public engine::Asset {
    KF_ASSET(CameraPreset)
    engine::Ref<CameraRef> cameraTemplate;  // nothing reads it
    float zoom = 0.5f;                      // 0..1 between cameraDistanceMin and cameraDistanceMax
    float cameraDistanceMin = 10;
    float cameraDistanceMax = 30;
    float height = 0.5f;  // 0..1 between anglePivotMin and anglePivotMax
    float anglePivotMin = 10;
    float anglePivotMax = 70;
    float rotatePivot = 45;   // pivot turn about the vertical axis, degrees
    float MoveSmooth = 0;     // follow rate per second of the rig's body
    float FollowOffset = 0;   // nothing reads it
};
BOOST_DESCRIBE_STRUCT(CameraPreset, (),
                      (cameraTemplate, zoom, cameraDistanceMin, cameraDistanceMax, height, anglePivotMin, anglePivotMax,
                       rotatePivot, MoveSmooth, FollowOffset))

// On the rig's root.
class CameraObject : public engine::Component {
    KF_COMPONENT(CameraObject)
    engine::AssetPtr<CameraPreset> Preset;
    engine::Ref<CameraRef> Ref;
    engine::Ref<engine::GameObject> TargetObject;  // the marker the rig follows
    engine::Vec3 TargetPoint;                      // world position the rig moves toward
    engine::Quat TargetDirect;                     // world rotation taken from the marker (placement)
};
BOOST_DESCRIBE_STRUCT(CameraObject, (), (Preset, Ref, TargetObject, TargetPoint, TargetDirect))

class CameraSettings : public engine::Asset {
    KF_ASSET(CameraSettings)
    engine::AssetPtr<CameraPreset> DefaultPreset;  // nothing reads these
    float DirectOffsetX = 0;
    float DirectOffsetY = 0;
    float DirectSmooth = 0;
};
BOOST_DESCRIBE_STRUCT(CameraSettings, (), (DefaultPreset, DirectOffsetX, DirectOffsetY, DirectSmooth))

struct CameraData {
    KF_RECORD(CameraData)
    engine::Ref<game::CameraObject> CameraObject;  // wired in the scene: the rig the game uses
    engine::Ref<game::CameraObject> CameraMerge;   // nothing reads it
    engine::Ref<engine::GameObject> CameraTransform;  // nothing reads it
};
BOOST_DESCRIBE_STRUCT(CameraData, (), (CameraObject, CameraMerge, CameraTransform))

struct CameraEvents {
    engine::Slot<void()> OnInit{"CameraEvents.OnInit"};
    engine::Slot<void(engine::GameObject*)> SetTargetObject{"CameraEvents.SetTargetObject"};
    engine::Slot<void(float)> SetOrtoZoom{"CameraEvents.SetOrtoZoom"};
};

KF_FEATURE_SYSTEM(Camera)

}  // namespace game
