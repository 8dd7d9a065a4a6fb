/*
 * Lays a node out on demand: each query fetches the screen size, runs LayoutNode along the node's
 * ancestors and reads what that stored. These reads can therefore write Transforms and anchored
 * positions.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_screen.h"

namespace engine {

// The sync state and cached rects keep their defaults: with synced_ false, the layout cannot
// mistake the copied Transform position for a move.
RectTransform::RectTransform(const RectTransform& o)
    : Component(o),
      anchorMin(o.anchorMin),
      anchorMax(o.anchorMax),
      pivot(o.pivot),
      anchoredPosition(o.anchoredPosition),
      sizeDelta(o.sizeDelta) {}

UiRect RectTransform::rect() {
    UiScreenSize s = ScreenSizeOf(*this);
    UiNodeLayout l;
    LayoutNode(gameObject(), s.width, s.height, l);
    return rect_;
}

UiRect RectTransform::screenRect() {
    UiScreenSize s = ScreenSizeOf(*this);
    UiNodeLayout l;
    LayoutNode(gameObject(), s.width, s.height, l);
    return screen_;
}

Vec3 RectTransform::worldPosition() {
    UiScreenSize s = ScreenSizeOf(*this);
    UiNodeLayout l;
    LayoutNode(gameObject(), s.width, s.height, l);
    return transform().position();
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Overwrites found on the way up, so the outermost enabled canvas wins.
    for (GameObject* p = &gameObject(); p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled) found = c;
    return found;
}

void RectTransform::OnEnable() {
    // Place the Transform at once, so a node shown this frame has its world position before
    // the next layout pass.
    UiScreenSize s = ScreenSizeOf(*this);
    UiNodeLayout l;
    LayoutNode(gameObject(), s.width, s.height, l);
}

}  // namespace engine
