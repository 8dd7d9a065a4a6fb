// Keeps the dots of both aim arcs off the HUD: every frame on which a row of dots is shown, a dot
// that would lie under a HUD panel is hidden, and shown again once it is clear (the camera moves
// under a drawn arc while a volley flies and the view holds).
#pragma once

#include <vector>

#include "combat/aim_system.h"
#include "engine/ui/ui_draw_list.h"

namespace game {

class AimDotsHudLogic : public engine::Component {
    KF_COMPONENT(AimDotsHudLogic)
public:
    // Quads at least this opaque are panels (the HUD's plates and the aim readout are 0.7 to
    // 0.8; effects and fades below this do not hide the arc).
    static constexpr float kPanelAlpha = 0.3f;
    // A dot's margin around a panel, as a share of the screen height: about the radius of the
    // largest dot at the battle view's distance.
    static constexpr float kMarginShare = 0.008f;

    // After the camera has taken its place for the frame (the rig's hooks run before this
    // default-order one): shows or hides each dot of the shown rows by the HUD's panels.
    // Nothing without an aim, its ref or a main camera.
    void LateUpdate() override;

private:
    void Mask(const std::vector<engine::Ref<engine::GameObject>>& dots, const std::vector<engine::UiRect>& panels);
};
BOOST_DESCRIBE_STRUCT(AimDotsHudLogic, (), ())

}  // namespace game
