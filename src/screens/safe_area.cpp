/*
 * Insets the node's top and bottom edges afresh on each late update.
 */
#include "screens/safe_area.h"

#include "engine/ui/rect_transform.h"
#include "screens/screen_position.h"
#include "screens/ui_system.h"

namespace game {

void SafeArea::LateUpdate() {
    auto* rt = GetComponent<engine::RectTransform>();
    engine::RectTransform* root = UISystem::Data().MainCanvas.get();
    if (!rt || !root) return;
    const engine::Vec2 size = RootSize(*root);
    const SafeInsets in = SafeAreaInsets(size.x, size.y, TallAspect, TopInset, BottomInset);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, -(in.top + in.bottom)};
    // With a centred pivot, insets of 80 and 40 cut the height by 120 and shift the centre by -20.
    rt->anchoredPosition = {0, (in.bottom - in.top) * 0.5f};
}

}  // namespace game
