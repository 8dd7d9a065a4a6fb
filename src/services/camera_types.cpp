// The type records of the camera rig, its shake, the touch joystick, the light and the loading
// scene, registered by register_services.cpp.
#include "engine/core/type_record.h"
#include "services/camera_follow_logic.h"
#include "services/camera_framing_logic.h"
#include "services/camera_init_logic.h"
#include "services/camera_preview_logic.h"
#include "services/camera_shake_logic.h"
#include "services/camera_system.h"
#include "services/joystick_logic.h"
#include "services/light_system.h"
#include "services/loader_logic.h"

// Gives each listed type its one record, which the features' registration relies on.
// KF_RECORD_TYPE is used for the three plain data structs declared with KF_RECORD (camera, shake
// and joystick data), and KF_TYPE for the rest, such as components and settings assets.
// register_services.cpp hands most of these types to RegisterFeature but sees just their
// declarations, so the reflection code is built here, from the full definitions in the included
// headers.
KF_TYPE(game::CameraSystem)
KF_TYPE(game::CameraSettings)
KF_RECORD_TYPE(game::CameraData)
KF_TYPE(game::CameraRef)
KF_TYPE(game::CameraPreset)
KF_TYPE(game::CameraObject)
KF_TYPE(game::CameraFollowLogic)
KF_TYPE(game::CameraInitLogic)
KF_TYPE(game::CameraPreviewLogic)
KF_TYPE(game::CameraFramingLogic)
KF_TYPE(game::CameraShakeSystem)
KF_TYPE(game::CameraShakeSettings)
KF_RECORD_TYPE(game::CameraShakeData)
KF_TYPE(game::CameraShakeLogic)
KF_TYPE(game::LoaderFeature)
KF_TYPE(game::LoaderSettings)
KF_TYPE(game::LoaderView)
KF_TYPE(game::LoaderLogic)
KF_TYPE(game::LightSystem)
KF_TYPE(game::LightRef)
KF_TYPE(game::LightPreset)
KF_TYPE(game::LightObject)
KF_TYPE(game::LightSettings)
KF_TYPE(game::LightLogic)
KF_TYPE(game::LightPreviewLogic)
KF_TYPE(game::JoystickSystem)
KF_TYPE(game::JoystickSettings)
KF_RECORD_TYPE(game::JoystickData)
KF_TYPE(game::JoystickLogic)
