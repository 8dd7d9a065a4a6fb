// The merge view: while the level is in BlueMerge, the camera stands where the blue castle, as
// built, fills the screen between the HUD strips (Band), centred, seen at the rig's current
// angle. Out of the merge phase the camera glides back to its authored place under the pivot,
// where the battle camera expects it.
#pragma once

#include "services/camera_framing.h"
#include "services/camera_system.h"

namespace game {

class CameraFramingLogic : public engine::Component {
    KF_COMPONENT(CameraFramingLogic)
    // Screen shares kept free for the HUD: the merge screen's top bar and its buy and start row.
    float Top = 0.15f;
    float Bottom = 0.25f;
    float Side = 0.05f;
    // Share of the remaining way covered per second while the view changes.
    float Smooth = 6;

    // Creation: remembers the camera's authored place under the pivot.
    void Awake() override;
    // After the rig has followed its marker (default hook order, after every listed late hook): in BlueMerge toward the framed place (at once on
    // the first merge frame after a level build), otherwise toward the authored place.
    void LateUpdate() override;

    // Where the camera stands to frame the blue castle now; nullopt without a castle, a mesh
    // or a camera. The castle's box is measured again when its towers change.
    std::optional<engine::Vec3> FramedPosition();

private:
    std::optional<engine::Bounds> _box;
    int _towerCount = -1;
    engine::Vec3 _authoredLocal;
    bool _authoredKnown = false;
    bool _wasMerge = false;
};
BOOST_DESCRIBE_STRUCT(CameraFramingLogic, (), (Top, Bottom, Side, Smooth))

}  // namespace game
