/*
 * Subscribes an empty handler to the camera feature's OnInit slot.
 */
#include "services/camera_init_logic.h"

namespace game {

void CameraInitLogic::Awake() {
    CameraSystem::Events().OnInit += [this] { OnInit(); };
}

}  // namespace game
