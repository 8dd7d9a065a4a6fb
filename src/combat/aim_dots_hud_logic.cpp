/*
 * Each frame, collects the UI's rectangles and switches single dots on or off by whether their
 * projected position is clear of them. A row's root decides whether the row is handled at all, and
 * each dot's own active flag carries the result.
 */
#include "combat/aim_dots_hud_logic.h"

#include "combat/aim_dots_hud.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace game {

namespace {
bool Shown(const engine::Ref<engine::GameObject>& root) {
    const engine::GameObject* g = root.get();
    return g && g->activeInHierarchy();
}
}  // namespace

void AimDotsHudLogic::LateUpdate() {
    const AimObject* aim = AimSystem::Data().Aim.get();
    const AimRef* ref = aim ? aim->Ref.get() : nullptr;
    engine::World* w = world();
    if (!ref || !w) return;
    const bool aiming = Shown(ref->RootAimPoints), last = Shown(ref->RootAimPointsLast);
    if (!aiming && !last) return;
    if (!engine::Camera::Main(*w)) return;
    const int width = w->input().screenWidth(), height = w->input().screenHeight();
    // Built once and shared by both rows; on a screen 1000 pixels high the margin is 8 pixels.
    const std::vector<engine::UiRect> panels =
        HudPanels(engine::CollectUiDrawList(*w, width, height), kPanelAlpha, kMarginShare * static_cast<float>(height));
    if (aiming) Mask(aim->AimLinePoints, panels);
    if (last) Mask(aim->LastAimLinePoints, panels);
}

void AimDotsHudLogic::Mask(const std::vector<engine::Ref<engine::GameObject>>& dots,
                           const std::vector<engine::UiRect>& panels) {
    // World and camera are used unchecked here because LateUpdate returns early when either is
    // missing.
    const engine::Camera* cam = engine::Camera::Main(*world());
    for (const auto& ref : dots)
        if (engine::GameObject* dot = ref.get()) {
            const bool clear = DotClearOfHud(cam->WorldToScreenPoint(dot->transform().position()), panels);
            if (dot->activeSelf() != clear) dot->SetActive(clear);
        }
}

}  // namespace game
