// The camera's framing around the rig: in the merge phase the camera stands where the blue
// castle, as built, fills the screen between the HUD strips (Band), centred, seen at the rig's
// current angle. In the battle it shows what each turn is about: the castle the rig follows
// whole with its balloons (the red one before the first aim and while the red side aims, the castle shot at while
// the view holds after a volley), and while the player aims, the tower the volley leaves from
// together with the nearest enemy tower, so the arc can be laid onto it. During a volley the
// camera keeps the aim's distance behind the followed fly point. Out of the battle it glides
// back to its authored place under the pivot.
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
    // The same during the battle: its top plates and bottom controls, and the sky above the
    // castles where the arcs climb.
    float BattleTop = 0.3f;
    float BattleBottom = 0.2f;
    float BattleSide = 0.05f;
    // Share of the remaining way covered per second while the view changes.
    float Smooth = 6;

    // Creation: remembers the camera's authored place under the pivot.
    void Awake() override;
    // After the rig has followed its marker (default hook order, after every listed late hook):
    // toward the view of the level state (at once on the first merge frame after a level build).
    void LateUpdate() override;

    // Where the camera stands to frame the blue castle now; nullopt without a castle, a mesh
    // or a camera. The castle's box is measured again when its towers change.
    std::optional<engine::Vec3> FramedPosition();
    // Where the camera stands for a battle view that frames a box (CameraView::FrameRed,
    // FrameBlue, Aim); nullopt for the other views or without castles, meshes or a camera.
    std::optional<engine::Vec3> BattlePosition(CameraView view);

private:
    std::optional<engine::Bounds> BattleBox(CameraView view);

    std::optional<engine::Bounds> _box;
    int _towerCount = -1;
    // The battle views' boxes, measured once a battle (castles stand still during it; pieces
    // knocked off would only widen the view).
    std::optional<engine::Bounds> _battleBoxes[3];
    bool _battleMeasured[3] = {};
    engine::Vec3 _authoredLocal;
    bool _authoredKnown = false;
    bool _wasMerge = false;
    float _volleyDistance = 0;  // the aim view's distance from its box, kept while a volley flies
};
BOOST_DESCRIBE_STRUCT(CameraFramingLogic, (),
                      (Top, Bottom, Side, BattleTop, BattleBottom, BattleSide, Smooth))

}  // namespace game
