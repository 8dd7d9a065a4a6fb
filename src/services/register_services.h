// Registers the device and platform service features (camera rig, loading scene, scene light,
// joystick, sound, vibration): their types and record roots.
#pragma once

namespace game {
void RegisterServicesFeatures();
}
