/*
 * Finds the UI under a screen point by walking the active canvases in drawing order. The queries
 * share one walk, EachTarget, which hands over targets bottom first: RaycastUi keeps the last one
 * it gets, while RaycastUiAll collects them and turns the list round. ButtonAt climbs from the top
 * target to a button, and FindClickPoint tries a button's centre through that same lookup, so its
 * verdict matches where a press there would go.
 */
#include "engine/ui/ui_raycast.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {

// Visits every target under the point, bottom first (drawing order).
template <class F>
void EachTarget(World& world, Vec2 p, F&& found) {
    const int w = world.input().screenWidth(), h = world.input().screenHeight();
    // Ray casts are not re-entered from the walk (its visitor only collects), so one buffer
    // per thread serves every call.
    thread_local std::vector<Canvas*> canvases;
    ActiveCanvases(world, canvases);
    for (size_t i = 0; i < canvases.size(); ++i) {
        WalkCanvas(*canvases[i], w, h, [&](GameObject& g, const UiNodeLayout& l) {
            // Written as a negation so that a NaN alpha also counts as invisible.
            if (!l.blocksRaycasts || !(l.alpha > 0)) return true;  // a child may ignore its groups
            // A miss still walks on into the subtree, because a child's rect may reach outside its
            // parent's.
            if (!l.ScreenRect().Contains(p)) return true;
            for (const auto& c : g.components())
                if (auto* gr = ComponentAs<Graphic>(c.get()))
                    if (gr->raycastTarget && gr->isActiveAndEnabled()) found(gr);
            return true;
        });
    }
}

}  // namespace

size_t RaycastUiAll(World& world, Vec2 p, std::vector<Graphic*>& hits) {
    hits.clear();
    EachTarget(world, p, [&](Graphic* g) { hits.push_back(g); });
    std::reverse(hits.begin(), hits.end());
    return hits.size();
}

std::vector<Graphic*> RaycastUiAll(World& world, Vec2 p) {
    std::vector<Graphic*> hits;
    RaycastUiAll(world, p, hits);
    return hits;
}

Graphic* RaycastUi(World& world, Vec2 p) {
    Graphic* top = nullptr;  // the last one drawn
    EachTarget(world, p, [&](Graphic* g) { top = g; });
    return top;
}

bool IsPointerOverUi(World& world, Vec2 p) { return RaycastUi(world, p) != nullptr; }

Button* ButtonAt(World& world, Vec2 p) {
    Graphic* hit = RaycastUi(world, p);
    if (!hit) return nullptr;
    // Only the top-most target is followed, so a graphic with no button on it or above it hides
    // the buttons drawn beneath. A disabled button is passed over and the climb goes on to its
    // ancestors.
    for (GameObject* g = &hit->gameObject(); g; g = g->parent())
        for (const auto& c : g->components())
            if (Button* b = ComponentAs<Button>(c.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

UiClickPoint FindClickPoint(World& world, Button& button) {
    UiClickPoint r;
    // Filled in before the checks, so it holds on the early returns too; the first check that
    // fails sets the problem and leaves the later flags false.
    r.interactable = button.IsInteractable();
    if (!button.isActiveAndEnabled()) {
        r.problem = "it is not active";
        return r;
    }
    RectTransform* rt = button.GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!rt || !canvas || !canvas->isActiveAndEnabled()) {
        r.problem = "it is not under an active canvas";
        return r;
    }
    r.center = rt->screenRect().center();
    const int w = world.input().screenWidth(), h = world.input().screenHeight();
    const std::string at = "(" + std::to_string(RoundToInt(r.center.x)) + ", " + std::to_string(RoundToInt(r.center.y)) + ")";
    // The far edges are outside: on a screen 1080 wide, x = 1079.5 is on screen and x = 1080 is
    // not.
    r.onScreen = r.center.x >= 0 && r.center.x < w && r.center.y >= 0 && r.center.y < h;
    if (!r.onScreen) {
        r.problem = "its centre " + at + " is off the screen (" + std::to_string(w) + "x" + std::to_string(h) + ")";
        return r;
    }
    r.hittable = ButtonAt(world, r.center) == &button;
    if (!r.hittable) {
        Graphic* top = RaycastUi(world, r.center);
        r.problem = top ? "it is covered by '" + top->gameObject().Path() + "' at " + at
                        : "nothing at its centre " + at + " takes a touch";
        return r;
    }
    if (!r.interactable) r.problem = "it is not interactable";
    return r;
}

}  // namespace engine
