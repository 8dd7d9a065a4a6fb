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
    // Not authored: the amount the label shows and the game time it was made (joined labels).
    int Amount = 0;
    double Born = 0;
};
BOOST_DESCRIBE_STRUCT(FlyInfoView, (), (Text, FadeGroup, LabelNode, WorldPoint))

class WalletView : public engine::Component {
    KF_COMPONENT(WalletView)
    engine::Ref<engine::GameObject> PanelWallet;
    engine::Ref<engine::Text> TextMoney;
    engine::Ref<game::FlyInfoView> FlyInfoView;  // the label template, kept inside the view, hidden
    // Damage number template ("-20" over a wounded unit), kept inside the view, hidden; none for
    // no damage numbers.
    engine::Ref<game::FlyInfoView> DamageInfoView;
    // Coin template that flies from a kill to WalletCoin, kept inside the view, hidden; none
    // for no coins.
    engine::Ref<engine::RectTransform> CoinFly;
    engine::Ref<engine::RectTransform> WalletCoin;  // where the coins land: the panel's coin
};
BOOST_DESCRIBE_STRUCT(WalletView, (), (PanelWallet, TextMoney, FlyInfoView, DamageInfoView, CoinFly, WalletCoin))

class WalletUISettings : public engine::Asset {
    KF_ASSET(WalletUISettings)
    engine::Ref<WalletView> View;
    // Labels of one place add up: a new amount closer than MergeRadius (world units) to a label
    // made less than MergeSeconds ago is added to it. 0 gives every amount its own label.
    float MergeRadius = 0;
    float MergeSeconds = 0;
    // Seconds the money text takes to count to a new amount; 0 shows it at once.
    float CountSeconds = 0;
    // Coins: how many fly for one kill at most, seconds of each flight, seconds between two.
    int CoinsMax = 5;
    float CoinSeconds = 0.7f;
    float CoinGap = 0.06f;
};
BOOST_DESCRIBE_STRUCT(WalletUISettings, (), (View, MergeRadius, MergeSeconds, CountSeconds, CoinsMax, CoinSeconds,
                                              CoinGap))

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
