/*
 * Keeps a readout panel in step with one aim. The Show event stores the aim and creates the panel;
 * LateUpdate then reads the level state for visibility and the aim for the numbers and the anchor.
 * Placement runs in two steps: the node goes over the anchor's screen point, then is pulled back
 * if the panel would cross the root's edge.
 */
#include "screens/aim_ui_logic.h"

#include "levels/levels_system.h"
#include "screens/aim_ui_place.h"
#include "screens/aim_ui_text.h"
#include "screens/screen_position.h"
#include "screens/ui_system.h"

namespace game {

void AimUILogic::Created() {
    _camera = GameCamera();
    _canvas = UISystem::Data().MainCanvas;
    Listen(AimUISystem::Events().Show, [this](AimObject* aim) { Show(aim); });
}

void AimUILogic::Show(AimObject* aim) {
    _aimObject = aim;
    CreateView(AimUISystem::Data().View, "AimUIData.View");
}

void AimUILogic::LateUpdate() {
    AimView* view = View<AimView>();
    if (!view) return;
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    const LevelState state = level ? level->State.get() : LevelState::None;
    // Set before the aim is tested, so the panel still hides by state when the aim is gone.
    SetActive(view->PanelInfo, state == LevelState::BlueAimReady || state == LevelState::BlueAimProgress);
    AimObject* aim = _aimObject.get();
    if (!aim) return;
    SetText(view->TextForce, WholeNumberText(aim->Force));
    SetText(view->TextAngle, WholeNumberText(aim->Angle));
    engine::RectTransform* rt = view->ScreenRect.get();
    engine::GameObject* anchor = aim->Ref ? aim->Ref->PointUI.get() : nullptr;
    if (!rt || !anchor || !SetPositionToScreen(*rt, anchor->transform().position())) return;
    // The panel's anchoredPosition is an offset from the node only while the panel is its direct
    // child; otherwise no clamping is done. With root width 1000, panel width 200 and offset 50, a
    // node at 380 moves to 350.
    auto* panel = view->PanelInfo ? view->PanelInfo->GetComponent<engine::RectTransform>() : nullptr;
    if (panel && panel->transform().parent() == &rt->transform())
        rt->anchoredPosition = KeepPanelInside(rt->anchoredPosition, panel->anchoredPosition, panel->size(),
                                               RootSize(*_canvas.get()));
}

bool AimUILogic::SetPositionToScreen(engine::RectTransform& rt, engine::Vec3 target) {
    // The camera rig and the canvas may be wired after this screen was created.
    if (!_camera) _camera = GameCamera();
    if (!_canvas) _canvas = UISystem::Data().MainCanvas;
    return PlaceOverWorldPoint(rt, target, _camera.get(), _canvas.get());
}

}  // namespace game
