// The wallet display feature: the money panel shown in the merge state and the short-lived
// income labels over red units that die. The wallet raises Show before its first frame.
#pragma once

#include "core/feature.h"
#include "engine/core/math.h"
#include "engine/core/slot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

// One income label ("+5"); its template carries the animation that fades FadeGroup to 0.
class FlyInfoView : public engine::Component {
    KF_COMPONENT(FlyInfoView)
    engine::Ref<engine::Text> Text;
    engine::Ref<engine::CanvasGroup> FadeGroup;
    engine::Ref<engine::RectTransform> LabelNode;
    engine::Vec3 WorldPoint;  // the world point the label follows
};
BOOST_DESCRIBE_STRUCT(FlyInfoView, (), (Text, FadeGroup, LabelNode, WorldPoint))

class WalletView : public engine::Component {
    KF_COMPONENT(WalletView)
    engine::Ref<engine::GameObject> PanelWallet;
    engine::Ref<engine::Text> TextMoney;
    engine::Ref<game::FlyInfoView> FlyInfoView;  // the label template, kept inside the view, hidden
};
BOOST_DESCRIBE_STRUCT(WalletView, (), (PanelWallet, TextMoney, FlyInfoView))

class WalletUISettings : public engine::Asset {
    KF_ASSET(WalletUISettings)
    engine::Ref<WalletView> View;
};
BOOST_DESCRIBE_STRUCT(WalletUISettings, (), (View))

struct WalletUIData {
    KF_RECORD(WalletUIData)
};
BOOST_DESCRIBE_STRUCT(WalletUIData, (), ())

struct WalletUIEvents {
    engine::Slot<void()> Show{"WalletUIEvents.Show"};
    engine::Slot<void()> Hide{"WalletUIEvents.Hide"};
};

KF_FEATURE_SYSTEM(WalletUI)

}  // namespace game
