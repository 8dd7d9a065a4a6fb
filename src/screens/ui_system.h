// The screen root feature: the screen-space user interface every screen lives under. UILogic
// records the root's canvas node, which the screens read to turn world points into places on
// the screen.
#pragma once

#include "core/feature.h"
#include "core/hook_order.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace game {

class UISettings : public engine::Asset {
    KF_ASSET(UISettings)
};
BOOST_DESCRIBE_STRUCT(UISettings, (), ())

struct UIData {
    KF_RECORD(UIData)
    engine::Ref<engine::RectTransform> MainCanvas;  // the user-interface root, set by UILogic
    engine::Ref<engine::Camera> CameraUI;           // nothing sets or reads it
};
BOOST_DESCRIBE_STRUCT(UIData, (), (MainCanvas, CameraUI))

struct UIEvents {};

KF_FEATURE_SYSTEM(UI)

// On a direct child of the user-interface root.
class UILogic : public engine::Component {
    KF_COMPONENT(UILogic)
    KF_HOOK_ORDER(UILogic)
    // Creation (before every screen's): moves the root to (0, -100, 0), out of the way of the
    // 3D scene's origin, and records it in UIData.MainCanvas.
    void Awake() override;
};
BOOST_DESCRIBE_STRUCT(UILogic, (), ())

}  // namespace game
