// The wallet display: the money in compact form on a panel visible during the merge state, and
// an income label ("+5") over each red unit that dies, following its death point on screen
// until the label's fade reaches 0.
#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "screens/screen_base.h"
#include "screens/wallet_ui_system.h"

namespace game {

class WalletUILogic : public ScreenBase {
    KF_COMPONENT(WalletUILogic)
    // Late hook: the panel follows the merge state; labels follow their points and the first
    // one faded out is retired (at most one a frame).
    void LateUpdate() override;

    void Show();
    void Hide();
    // The money text; nothing before the view exists.
    void MoneyUpdate();
    // A label "+value" over worldPoint; nothing before the view exists.
    void MoneyFly(int value, engine::Vec3 worldPoint);
    void SetPositionToScreen(FlyInfoView& label);

    size_t LabelCount() const { return _flyInfoViews.size(); }

protected:
    // Takes the camera and the root; subscribes Show, Hide, MoneyChanged, LevelLoaded, MoneyFly.
    void Created() override;

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RectTransform> _canvas;
    bool _isActive = false;
    std::vector<engine::Ref<FlyInfoView>> _flyInfoViews;  // oldest first
};
BOOST_DESCRIBE_STRUCT(WalletUILogic, (), ())

}  // namespace game
