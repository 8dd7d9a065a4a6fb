// A UI node's rectangle: anchors in the parent's rect, a pivot, an anchored position and a size
// offset, laid out under a screen-space canvas.
//
// Units are canvas reference units (see Canvas). The layout writes the node's Transform local
// position (x, y) = its pivot relative to the parent's pivot, so world positions of UI nodes are
// consistent with each other and `Transform::SetPosition` on a UI node works: a node moved through
// its Transform since the last layout keeps that place and its anchored position follows, unless
// the anchored position was also written (then the anchored position wins). Transform z, local
// scale and rotation are kept; scale scales the rect about its pivot, rotation is not drawn (UI
// rects are axis-aligned).
#pragma once

#include "engine/core/reflect.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class Canvas;
struct UiNodeLayout;

class RectTransform : public Component {
    KF_COMPONENT(RectTransform)
    RectTransform() = default;
    // A copy lays itself out afresh: its anchored position wins over its copied Transform.
    RectTransform(const RectTransform& o);

    Vec2 anchorMin{0.5f, 0.5f};   // fractions of the parent's rect
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};       // fraction of the own rect
    Vec2 anchoredPosition{};      // pivot relative to the anchors' reference point
    Vec2 sizeDelta{100, 100};     // size minus the span of the anchors

    // The rect in its own units relative to its pivot (x, y = bottom-left corner), laid out now.
    UiRect rect();
    Vec2 size() { UiRect r = rect(); return {r.width, r.height}; }
    // The rect in screen pixels (origin bottom-left), laid out now for the world's screen size.
    UiRect screenRect();
    // The world position of the pivot, laid out now (Transform::position() may be a layout
    // pass behind when fields changed since).
    Vec3 worldPosition();
    // The root canvas this node lays out under; null when it is under none.
    Canvas* canvas() const;

    void OnEnable() override;

private:
    friend struct UiLayoutAccess;
    bool synced_ = false;   // laid out at least once since it was made
    Vec2 lastAnchored_{};   // anchoredPosition as of the last layout
    Vec2 lastLocal_{};      // Transform local (x, y) written by the last layout
    UiRect rect_{};         // last layout, own units
    UiRect screen_{};       // last layout, pixels
};
BOOST_DESCRIBE_STRUCT(RectTransform, (), (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta))

}  // namespace engine
