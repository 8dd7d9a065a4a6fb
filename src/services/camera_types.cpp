/*
 * Makes one explicit registration call per type: the rig's data types, then the camera system and
 * its logic components. A type without a line here gets no registration from this function.
 */
#include "services/camera_types.h"

#include "services/camera_follow_logic.h"
#include "services/camera_init_logic.h"
#include "services/camera_preview_logic.h"

namespace game {

void RegisterCameraTypes() {
    engine::RegisterType<CameraRef>();
    engine::RegisterType<CameraPreset>();
    engine::RegisterType<CameraObject>();
    engine::RegisterType<CameraSettings>();
    engine::RegisterType<CameraSystem>();
    engine::RegisterType<CameraFollowLogic>();
    engine::RegisterType<CameraInitLogic>();
    engine::RegisterType<CameraPreviewLogic>();
}

}  // namespace game
