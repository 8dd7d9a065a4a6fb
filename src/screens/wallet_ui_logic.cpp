/*
 * Shows the wallet's money and the labels that stand where units die or are hit. Events feed it:
 * MoneyChanged and LevelLoaded set a new target for the money text, MoneyFly and DamageUnit add or
 * enlarge labels. LateUpdate then does the per-frame work: it sets the panel, counts the text
 * toward the target, advances the coins and places the labels. All of this needs the view that
 * Show creates; without it these steps return early.
 */
#include "screens/wallet_ui_logic.h"

#include <string>

#include "combat/bullets_system.h"
#include "economy/wallet_system.h"
#include "levels/levels_system.h"
#include "screens/screen_position.h"
#include "screens/screen_text.h"
#include "screens/ui_animators.h"
#include "screens/ui_system.h"
#include "screens/wallet_ui_rules.h"

namespace game {

namespace {
// Where a new label waits until the next late hook places it: below the screen.
const engine::Vec3 kOffScreen{0, -2000, 0};

// One spot per entry, destroyed labels included, because JoiningLabel answers with an index that
// Joining uses on the original list.
std::vector<FlyLabelSpot> Spots(const std::vector<engine::Ref<FlyInfoView>>& list) {
    std::vector<FlyLabelSpot> out;
    out.reserve(list.size());
    for (const auto& r : list) {
        const FlyInfoView* l = r.get();
        // A destroyed label can join nothing: it stands nowhere, made at the dawn of time.
        out.push_back(l ? FlyLabelSpot{l->WorldPoint, l->Born} : FlyLabelSpot{{}, -1e300});
    }
    return out;
}
}  // namespace

void WalletUILogic::Created() {
    _camera = GameCamera();
    _canvas = UISystem::Data().MainCanvas;
    _flyInfoViews.clear();
    Listen(WalletUISystem::Events().Show, [this] { Show(); });
    Listen(WalletUISystem::Events().Hide, [this] { Hide(); });
    Listen(WalletSystem::Events().MoneyChanged, [this] { MoneyUpdate(); });
    Listen(LevelsSystem::Events().LevelLoaded, [this] { MoneyUpdate(); });
    Listen(WalletSystem::Events().MoneyFly, [this](int v, engine::Vec3 p) { MoneyFly(v, p); });
    // The cast drops the fraction: 12.7 shows as 12, and 0.5 becomes 0, which DamageFly ignores.
    // The point is the bullet's position, not the unit's.
    Listen(BulletsSystem::Events().DamageUnit, [this](BulletObject* b, UnitObject*) {
        if (b) DamageFly(static_cast<int>(b->ProjectileDamage), b->transform().position());
    });
}

void WalletUILogic::Show() {
    WalletView* view = CreateView(WalletUISystem::Settings().View, "WalletUISettings.View");
    if (view) {
        // The templates are switched off, since they serve only to be copied.
        if (view->FlyInfoView) view->FlyInfoView->gameObject().SetActive(false);
        if (view->DamageInfoView) view->DamageInfoView->gameObject().SetActive(false);
        if (view->CoinFly) view->CoinFly->gameObject().SetActive(false);
    }
    // Cleared before MoneyUpdate, so a view just made starts at the current amount rather than
    // counting from what was last shown.
    _shownSet = false;
    MoneyUpdate();
    _isActive = true;
}

void WalletUILogic::Hide() {
    _isActive = false;
    DestroyView();
}

void WalletUILogic::MoneyUpdate() {
    WalletView* view = View<WalletView>();
    if (!view || !view->TextMoney) return;
    const float money = WalletSystem::Data().Money;
    // A positive speed leaves _shown where it is and CountMoney moves it frame by frame; otherwise
    // the text takes the amount at once. Since the speed is worked out from _shown, an amount that
    // changes in mid-count goes on from the number on screen.
    _countSpeed = _shownSet ? CountSpeed(_shown, money, WalletUISystem::Settings().CountSeconds) : 0;
    if (_countSpeed <= 0) _shown = money;
    _shownSet = true;
    view->TextMoney->text = ConvertDigits(_shown);
}

void WalletUILogic::CountMoney(WalletView& view, bool panelShown) {
    const float money = WalletSystem::Data().Money;
    // Held while the panel is hidden, so the count is seen when it shows again.
    if (!panelShown || _shown == money || !view.TextMoney) return;
    const engine::World* w = world();
    _shown = CountStep(_shown, money, _countSpeed, w ? w->deltaTime() : 0.0f);
    view.TextMoney->text = ConvertDigits(_shown);
}

FlyInfoView* WalletUILogic::Joining(std::vector<engine::Ref<FlyInfoView>>& list, engine::Vec3 point) const {
    const WalletUISettings& s = WalletUISystem::Settings();
    const engine::World* w = world();
    const int i = JoiningLabel(Spots(list), point, w ? w->time() : 0.0, s.MergeRadius, s.MergeSeconds);
    return i < 0 ? nullptr : list[static_cast<size_t>(i)].get();
}

FlyInfoView* WalletUILogic::NewLabel(const engine::Ref<FlyInfoView>& tmpl, std::vector<engine::Ref<FlyInfoView>>& list,
                                     int amount, engine::Vec3 point, const std::string& text) {
    WalletView* view = View<WalletView>();
    if (!view || !tmpl) return nullptr;
    FlyInfoView* label = Tools::AddObject<FlyInfoView>(tmpl, &view->transform(), true);
    if (!label) return nullptr;
    if (engine::RectTransform* node = label->LabelNode.get()) node->transform().SetPosition(kOffScreen);
    label->WorldPoint = point;
    label->Amount = amount;
    // Taken once: a join doesn't renew it, so the time handed to JoiningLabel is that of the
    // label's first amount.
    label->Born = world() ? world()->time() : 0.0;
    if (engine::Text* t = label->Text.get()) t->text = text;
    list.emplace_back(label);
    return label;
}

void WalletUILogic::MoneyFly(int value, engine::Vec3 worldPoint) {
    WalletView* view = View<WalletView>();
    if (!view || !view->FlyInfoView) return;
    if (FlyInfoView* joined = Joining(_flyInfoViews, worldPoint)) {
        // Amount holds the running sum and the text is rebuilt from it: a "+5" joined by 3 reads
        // "+8".
        joined->Amount += value;
        if (engine::Text* t = joined->Text.get()) t->text = "+" + std::to_string(joined->Amount);
        // The sum stays up as long as a fresh label would.
        if (AnimatorUIAlpha* fade = joined->gameObject().GetComponentInChildren<AnimatorUIAlpha>()) fade->Play();
    } else {
        NewLabel(view->FlyInfoView, _flyInfoViews, value, worldPoint, "+" + std::to_string(value));
    }
    // Runs for joined and new labels alike, with this call's value and not the label's sum, so
    // earlier coins aren't sent again.
    LaunchCoins(*view, value, worldPoint);
}

void WalletUILogic::DamageFly(int value, engine::Vec3 worldPoint) {
    WalletView* view = View<WalletView>();
    // Zero or less makes no label; a negative value would otherwise read "--5".
    if (!view || !view->DamageInfoView || value <= 0) return;
    if (FlyInfoView* joined = Joining(_damageViews, worldPoint)) {
        joined->Amount += value;
        if (engine::Text* t = joined->Text.get()) t->text = "-" + std::to_string(joined->Amount);
        if (AnimatorUIAlpha* fade = joined->gameObject().GetComponentInChildren<AnimatorUIAlpha>()) fade->Play();
        return;
    }
    NewLabel(view->DamageInfoView, _damageViews, value, worldPoint, "-" + std::to_string(value));
}

void WalletUILogic::SetPositionToScreen(FlyInfoView& label) {
    // Taken again when missing: the camera or the root may come after this screen's creation.
    if (!_camera) _camera = GameCamera();
    if (!_canvas) _canvas = UISystem::Data().MainCanvas;
    if (engine::RectTransform* node = label.LabelNode.get())
        PlaceOverWorldPoint(*node, label.WorldPoint, _camera.get(), _canvas.get());
}

void WalletUILogic::WalkLabels(std::vector<engine::Ref<FlyInfoView>>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        FlyInfoView* label = list[i].get();
        if (!label) {  // destroyed by someone else: nothing left to place
            // The loop ends right after an erase, which shifts the later entries down by one;
            // those labels are walked again next frame.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        SetPositionToScreen(*label);
        const engine::CanvasGroup* fade = label->FadeGroup.get();
        // A label without a FadeGroup never counts as faded out, so this walk doesn't retire it.
        if (fade && fade->alpha <= 0) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            if (engine::World* w = label->gameObject().world()) w->Destroy(&label->gameObject());
            break;
        }
    }
}

void WalletUILogic::LateUpdate() {
    WalletView* view = View<WalletView>();
    if (!view) return;
    // Stays false when the view has no panel or no level is current, and CountMoney then holds the
    // number still.
    bool shown = false;
    if (engine::GameObject* panel = view->PanelWallet.get()) {
        LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
        shown = level && level->State == LevelState::BlueMerge;
        panel->SetActive(shown);
    }
    CountMoney(*view, shown);
    MoveCoins(*view);
    WalkLabels(_flyInfoViews);
    WalkLabels(_damageViews);
}

}  // namespace game
