// Places the camera rig from its preset, as a scene is authored. It does nothing while the game
// runs; authoring tools (and tests) call PlaceFromPreset.
#pragma once

#include "services/camera_system.h"

namespace game {

class CameraPreviewLogic : public engine::Component {
    KF_COMPONENT(CameraPreviewLogic)
    // Puts the scene's first rig at its marker, the camera at the preset's distance under the
    // pivot, the pivot at the preset's tilt and turn, and the rig at the marker's rotation.
    void PlaceFromPreset();
};
BOOST_DESCRIBE_STRUCT(CameraPreviewLogic, (), ())

}  // namespace game
