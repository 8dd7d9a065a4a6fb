#include "screens/safe_area.h"

#include "engine/ui/rect_transform.h"
#include "screens/screen_position.h"
#include "screens/ui_system.h"

namespace game {

SafeInsets SafeAreaInsets(float canvasW, float canvasH, float tallAspect, float topInset, float bottomInset) {
    if (!(canvasW > 0) || !(canvasH > 0) || canvasH / canvasW <= tallAspect) return {};
    // Never more than a quarter of the screen each, whatever is authored.
    const float cap = canvasH * 0.25f;
    const auto clampInset = [cap](float v) { return v < 0 ? 0 : (v > cap ? cap : v); };
    return {clampInset(topInset), clampInset(bottomInset)};
}

void SafeArea::LateUpdate() {
    auto* rt = GetComponent<engine::RectTransform>();
    engine::RectTransform* root = UISystem::Data().MainCanvas.get();
    if (!rt || !root) return;
    const engine::Vec2 size = RootSize(*root);
    const SafeInsets in = SafeAreaInsets(size.x, size.y, TallAspect, TopInset, BottomInset);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, -(in.top + in.bottom)};
    rt->anchoredPosition = {0, (in.bottom - in.top) * 0.5f};
}

}  // namespace game
