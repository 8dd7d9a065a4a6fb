/*
 * Shows the player's money and the "+value" labels that follow points in the world. Wallet and
 * level events refresh the total and create labels, while the late hook places each label over its
 * world point and removes it once its fade reaches zero. Both paths need the view, so nothing is
 * drawn or queued before Show or after Hide. The list _flyInfoViews links the two: MoneyFly
 * appends to it and LateUpdate trims it.
 */
#include "screens/wallet_ui_logic.h"

#include <string>

#include "economy/wallet_system.h"
#include "levels/levels_system.h"
#include "screens/screen_position.h"
#include "screens/screen_text.h"
#include "screens/ui_system.h"

namespace game {

namespace {
// Where a new label waits until the next late hook places it: below the screen.
const engine::Vec3 kOffScreen{0, -2000, 0};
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
}

void WalletUILogic::Show() {
    WalletView* view = CreateView(WalletUISystem::Settings().View, "WalletUISettings.View");
    // This label is the template MoneyFly copies, so it is kept hidden itself.
    if (view && view->FlyInfoView) view->FlyInfoView->gameObject().SetActive(false);
    // MoneyChanged does nothing while there is no view, so a new view has to fetch the current
    // total here.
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
    view->TextMoney->text = ConvertDigits(WalletSystem::Data().Money);
}

// Without a view the label is dropped, not kept for later; the money total is not touched here
// either way.
void WalletUILogic::MoneyFly(int value, engine::Vec3 worldPoint) {
    WalletView* view = View<WalletView>();
    if (!view || !view->FlyInfoView) return;
    FlyInfoView* label = Tools::AddObject<FlyInfoView>(view->FlyInfoView, &view->transform(), true);
    if (!label) return;
    if (engine::RectTransform* node = label->LabelNode.get()) node->transform().SetPosition(kOffScreen);
    label->WorldPoint = worldPoint;
    if (engine::Text* t = label->Text.get()) t->text = "+" + std::to_string(value);
    _flyInfoViews.emplace_back(label);
}

void WalletUILogic::SetPositionToScreen(FlyInfoView& label) {
    // Taken again when missing: the camera or the root may come after this screen's creation.
    if (!_camera) _camera = GameCamera();
    if (!_canvas) _canvas = UISystem::Data().MainCanvas;
    if (engine::RectTransform* node = label.LabelNode.get())
        PlaceOverWorldPoint(*node, label.WorldPoint, _camera.get(), _canvas.get());
}

void WalletUILogic::LateUpdate() {
    WalletView* view = View<WalletView>();
    if (!view) return;
    // Only the panel depends on BlueMerge; labels below are still placed and removed in other
    // states.
    if (engine::GameObject* panel = view->PanelWallet.get()) {
        LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
        panel->SetActive(level && level->State == LevelState::BlueMerge);
    }
    for (size_t i = 0; i < _flyInfoViews.size(); ++i) {
        FlyInfoView* label = _flyInfoViews[i].get();
        if (!label) {  // destroyed by someone else: nothing left to place
            // Erasing shifts the later entries down, so the pass stops here and the labels after
            // this one are handled next frame. At most one label is removed per frame.
            _flyInfoViews.erase(_flyInfoViews.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        SetPositionToScreen(*label);
        const engine::CanvasGroup* fade = label->FadeGroup.get();
        // The fade decides how long a label lives: at alpha 0 it leaves the list and its object is
        // destroyed. A label without a FadeGroup is never removed by this check.
        if (fade && fade->alpha <= 0) {
            _flyInfoViews.erase(_flyInfoViews.begin() + static_cast<std::ptrdiff_t>(i));
            if (engine::World* w = label->gameObject().world()) w->Destroy(&label->gameObject());
            break;
        }
    }
}

}  // namespace game
