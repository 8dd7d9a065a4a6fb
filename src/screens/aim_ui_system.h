// The aim readout's feature: a small panel pinned over the aim's readout anchor that shows the
// force and the angle as whole numbers while the blue side aims.
#pragma once

#include "combat/aim_system.h"
#include "core/feature.h"
#include "engine/core/slot.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

// On the readout panel template.
class AimView : public engine::Component {
    KF_COMPONENT(AimView)
    engine::Ref<engine::GameObject> PanelInfo;      // the visible panel; shown while the blue side aims
    engine::Ref<engine::RectTransform> ScreenRect;  // placed over the anchor every frame
    engine::Ref<engine::Text> TextForce;
    engine::Ref<engine::Text> TextAngle;
};
BOOST_DESCRIBE_STRUCT(AimView, (), (PanelInfo, ScreenRect, TextForce, TextAngle))

class AimUISettings : public engine::Asset {
    KF_ASSET(AimUISettings)
};
BOOST_DESCRIBE_STRUCT(AimUISettings, (), ())

struct AimUIData {
    KF_RECORD(AimUIData)
    engine::Ref<AimView> View;  // the panel's template, wired in the scene
};
BOOST_DESCRIBE_STRUCT(AimUIData, (), (View))

struct AimUIEvents {
    engine::Slot<void(AimObject*)> Show{"AimUIEvents.Show"};  // raised by the aim before its first frame
    engine::Slot<void()> Hide{"AimUIEvents.Hide"};            // nothing raises it
};

KF_FEATURE_SYSTEM(AimUI)

}  // namespace game
