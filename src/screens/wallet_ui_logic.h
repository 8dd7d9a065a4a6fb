// The wallet display: the money in compact form on a panel visible during the merge state, and
// an income label ("+5") over each red unit that dies, following its death point on screen
// until the label's fade reaches 0. As content tunes it: the incomes of kills in one place add
// up in one label, coins fly from each kill to the wallet, the money text counts to a new amount
// while the panel is shown, and a damage number ("-20") rises over every wounded unit.
#pragma once

#include <string>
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
    // A label "+value" over worldPoint, or the value added to a label of the same place (see
    // WalletUISettings.MergeRadius); coins set off toward the wallet. Nothing before the view exists.
    void MoneyFly(int value, engine::Vec3 worldPoint);
    void SetPositionToScreen(FlyInfoView& label);
    // A damage number "-value" over worldPoint, joined like the income labels; nothing without
    // the view or its damage template.
    void DamageFly(int value, engine::Vec3 worldPoint);

    size_t LabelCount() const { return _flyInfoViews.size(); }
    size_t DamageLabelCount() const { return _damageViews.size(); }
    size_t CoinCount() const { return _coins.size(); }
    // The amount the money text shows now (it counts toward WalletData.Money).
    float ShownMoney() const { return _shown; }

protected:
    // Takes the camera and the root; subscribes Show, Hide, MoneyChanged, LevelLoaded, MoneyFly.
    void Created() override;

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RectTransform> _canvas;
    bool _isActive = false;
    std::vector<engine::Ref<FlyInfoView>> _flyInfoViews;  // oldest first

    struct Coin {
        engine::Ref<engine::RectTransform> node;
        engine::Vec3 from;  // UI world position where it set off
        double start = 0;   // game time it sets off (coins of one kill leave one after another)
        float bow = 0;
    };
    std::vector<Coin> _coins;
    std::vector<engine::Ref<FlyInfoView>> _damageViews;  // oldest first
    float _shown = 0;       // the amount the money text shows
    bool _shownSet = false;  // false until the first update: the first amount is shown at once
    float _countSpeed = 0;  // money per second toward WalletData.Money

    // The label of `list` that a new amount at point joins, or null.
    FlyInfoView* Joining(std::vector<engine::Ref<FlyInfoView>>& list, engine::Vec3 point) const;
    // A new label from template under the view, off screen until placed, added to list.
    FlyInfoView* NewLabel(const engine::Ref<FlyInfoView>& tmpl, std::vector<engine::Ref<FlyInfoView>>& list,
                          int amount, engine::Vec3 point, const std::string& text);
    void LaunchCoins(WalletView& view, int value, engine::Vec3 worldPoint);
    void MoveCoins(WalletView& view);
    void CountMoney(WalletView& view, bool panelShown);
    // Places every label of the list; retires the first one faded out (at most one a frame).
    void WalkLabels(std::vector<engine::Ref<FlyInfoView>>& list);
};
BOOST_DESCRIBE_STRUCT(WalletUILogic, (), ())

}  // namespace game
