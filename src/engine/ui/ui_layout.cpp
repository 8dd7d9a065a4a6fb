#include "engine/ui/ui_layout.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {

// The layout's private access to a RectTransform's cached results and sync state.
struct UiLayoutAccess {
    static void CoverScreen(RectTransform& rt, const UiNodeLayout& l) {
        Vec2 size{l.local.width, l.local.height};
        rt.anchorMin = rt.anchorMax = Vec2{0, 0};
        rt.pivot = Vec2{0.5f, 0.5f};
        rt.sizeDelta = size;
        rt.anchoredPosition = size * 0.5f;
        rt.synced_ = true;
        rt.lastAnchored_ = rt.anchoredPosition;
        rt.rect_ = l.local;
        rt.screen_ = l.ScreenRect();
    }

    // Places the node's pivot in its parent's rect and returns it (parent units).
    static Vec2 Place(RectTransform& rt, Transform& t, const UiRect& parent, Vec2& size) {
        const Vec2 pmin{parent.x, parent.y};
        const Vec2 psize{parent.width, parent.height};
        const Vec2 amin{pmin.x + rt.anchorMin.x * psize.x, pmin.y + rt.anchorMin.y * psize.y};
        const Vec2 amax{pmin.x + rt.anchorMax.x * psize.x, pmin.y + rt.anchorMax.y * psize.y};
        size = (amax - amin) + rt.sizeDelta;
        const Vec2 ref{amin.x + (amax.x - amin.x) * rt.pivot.x, amin.y + (amax.y - amin.y) * rt.pivot.y};
        const Vec3 lp = t.localPosition();
        const Vec2 local{lp.x, lp.y};
        Vec2 pivotPos;
        if (rt.synced_ && rt.anchoredPosition == rt.lastAnchored_ && !(local == rt.lastLocal_)) {
            // Moved through its Transform since the last layout: keep the place exactly.
            rt.anchoredPosition = local - ref;
            pivotPos = local;
        } else {
            pivotPos = ref + rt.anchoredPosition;
        }
        if (!(pivotPos == local)) t.SetLocalPosition({pivotPos.x, pivotPos.y, lp.z});
        rt.synced_ = true;
        rt.lastAnchored_ = rt.anchoredPosition;
        rt.lastLocal_ = pivotPos;
        return pivotPos;
    }

    static void Store(RectTransform& rt, const UiNodeLayout& l) {
        rt.rect_ = l.local;
        rt.screen_ = l.ScreenRect();
    }
};

UiRect UiNodeLayout::ScreenRect() const {
    float x0 = origin.x + scale.x * local.x, x1 = origin.x + scale.x * (local.x + local.width);
    float y0 = origin.y + scale.y * local.y, y1 = origin.y + scale.y * (local.y + local.height);
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

void ApplyGroup(const GameObject& g, UiNodeLayout& l) {
    const CanvasGroup* cg = g.GetComponent<CanvasGroup>();
    if (!cg || !cg->enabled) return;
    const float a = std::isnan(cg->alpha) ? 0.0f : Clamp01(cg->alpha);
    if (cg->ignoreParentGroups) {
        l.alpha = a;
        l.interactable = cg->interactable;
        l.blocksRaycasts = cg->blocksRaycasts;
    } else {
        l.alpha *= a;
        l.interactable = l.interactable && cg->interactable;
        l.blocksRaycasts = l.blocksRaycasts && cg->blocksRaycasts;
    }
}

UiNodeLayout CanvasLayout(Canvas& c, int w, int h) {
    UiNodeLayout l;
    const float s = c.ScaleFactor(w, h);
    const Vec2 size = c.Size(w, h);
    l.local = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    l.origin = {w * 0.5f, h * 0.5f};
    l.scale = {s, s};
    if (auto* rt = c.gameObject().GetComponent<RectTransform>()) UiLayoutAccess::CoverScreen(*rt, l);
    ApplyGroup(c.gameObject(), l);
    return l;
}

UiNodeLayout ChildLayout(GameObject& g, const UiNodeLayout& parent) {
    UiNodeLayout l = parent;
    Transform& t = g.transform();
    const Vec3 ls = t.localScale();
    Vec2 pivotPos;
    RectTransform* rt = g.GetComponent<RectTransform>();
    if (rt) {
        Vec2 size;
        pivotPos = UiLayoutAccess::Place(*rt, t, parent.local, size);
        l.local = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    } else {
        // A plain node covers its parent's rect, seen from its own origin and scale.
        const Vec3 lp = t.localPosition();
        pivotPos = {lp.x, lp.y};
        auto inv = [](float s) { return s != 0 && std::isfinite(s) ? 1.0f / s : 0.0f; };
        const float ix = inv(ls.x), iy = inv(ls.y);
        l.local = {(parent.local.x - pivotPos.x) * ix, (parent.local.y - pivotPos.y) * iy,
                   parent.local.width * ix, parent.local.height * iy};
    }
    l.origin = {parent.origin.x + parent.scale.x * pivotPos.x, parent.origin.y + parent.scale.y * pivotPos.y};
    l.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    if (rt) UiLayoutAccess::Store(*rt, l);
    ApplyGroup(g, l);
    return l;
}

void DriveSliders(GameObject& g) {
    std::vector<Slider*> sliders;
    g.GetComponents(sliders);
    for (Slider* s : sliders)
        if (s->enabled) s->UpdateVisuals();
}

void VisitNode(GameObject& g, const UiNodeLayout& parent,
               const std::function<bool(GameObject&, const UiNodeLayout&)>& visit) {
    const UiNodeLayout l = ChildLayout(g, parent);
    if (!visit(g, l)) return;
    DriveSliders(g);
    const auto& kids = g.children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i]->activeInHierarchy()) VisitNode(*kids[i], l, visit);
}

// The top-most object at or above g carrying an enabled Canvas.
GameObject* RootCanvasObject(GameObject& g) {
    GameObject* found = nullptr;
    for (GameObject* p = &g; p; p = p->parent()) {
        const Canvas* c = p->GetComponent<Canvas>();
        if (c && c->enabled) found = p;
    }
    return found;
}

}  // namespace

std::vector<Canvas*> ActiveCanvases(World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void WalkCanvas(Canvas& canvas, int screenW, int screenH,
                const std::function<bool(GameObject&, const UiNodeLayout&)>& visit) {
    GameObject& root = canvas.gameObject();
    const UiNodeLayout l = CanvasLayout(canvas, screenW, screenH);
    if (!visit(root, l)) return;
    DriveSliders(root);
    const auto& kids = root.children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i]->activeInHierarchy()) VisitNode(*kids[i], l, visit);
}

void UpdateUiLayout(World& world, int screenW, int screenH) {
    for (Canvas* c : ActiveCanvases(world))
        WalkCanvas(*c, screenW, screenH, [](GameObject&, const UiNodeLayout&) { return true; });
}

bool LayoutNode(GameObject& node, int screenW, int screenH, UiNodeLayout& out) {
    GameObject* top = RootCanvasObject(node);
    std::vector<GameObject*> chain;  // node up to (excluding) the canvas object, or to the root
    for (GameObject* p = &node; p && p != top; p = p->parent()) chain.push_back(p);
    UiNodeLayout l;
    if (top) {
        l = CanvasLayout(*top->GetComponent<Canvas>(), screenW, screenH);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) l = ChildLayout(**it, l);
    out = l;
    return top != nullptr;
}

}  // namespace engine
