// Registers the camera rig's types by name.
#pragma once

namespace game {
void RegisterCameraTypes();
}
