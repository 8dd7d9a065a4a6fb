// The aim readout: when the aim announces itself (AimUIEvents.Show, before its first frame),
// a panel is created from AimUIData.View; every frame it shows the aim's force and angle as
// whole numbers, stays pinned over the aim's readout anchor, and is visible only while the
// blue side aims (BlueAimReady, BlueAimProgress).
#pragma once

#include "engine/render/camera.h"
#include "screens/aim_ui_system.h"
#include "screens/screen_base.h"

namespace game {

class AimUILogic : public ScreenBase {
    KF_COMPONENT(AimUILogic)
public:
    // Keeps aim and shows a panel for it (a second Show replaces the panel).
    void Show(AimObject* aim);
    // Late hook, paused or not: with a panel, its visibility by the level state, the numbers
    // and its place over the anchor (the last two also while it is hidden); near a screen edge
    // the place moves just enough to keep the whole panel in view.
    void LateUpdate() override;
    // Sets rt's anchored position over world point target (relative to the canvas centre);
    // false, leaving it where it is, without a camera or a canvas.
    bool SetPositionToScreen(engine::RectTransform& rt, engine::Vec3 target);

protected:
    // Takes the game camera and the canvas, subscribes Show to AimUIEvents.Show.
    void Created() override;

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RectTransform> _canvas;
    engine::Ref<AimObject> _aimObject;
};
BOOST_DESCRIBE_STRUCT(AimUILogic, (), ())

}  // namespace game
