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

// What the layout reads on a node, found in one pass over its components (every node is laid
// out twice a frame).
struct NodeParts {
    RectTransform* rt = nullptr;
    const CanvasGroup* group = nullptr;
    bool slider = false;
};

NodeParts PartsOf(const GameObject& g) {
    NodeParts p;
    for (const auto& up : g.components()) {
        Component* c = up.get();
        if (c->destroyed()) continue;
        const TypeInfo& t = c->Type();
        if (!p.rt)
            if (auto* rt = ComponentAs<RectTransform>(c, t)) {
                p.rt = rt;
                continue;
            }
        if (!p.group)
            if (auto* cg = ComponentAs<CanvasGroup>(c, t)) {
                p.group = cg;
                continue;
            }
        if (!p.slider && ComponentAs<Slider>(c, t)) p.slider = true;
    }
    return p;
}

void ApplyGroup(const CanvasGroup* cg, UiNodeLayout& l) {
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
    const NodeParts parts = PartsOf(c.gameObject());
    if (parts.rt) UiLayoutAccess::CoverScreen(*parts.rt, l);
    ApplyGroup(parts.group, l);
    return l;
}

UiNodeLayout ChildLayout(GameObject& g, const UiNodeLayout& parent, const NodeParts& parts) {
    UiNodeLayout l = parent;
    Transform& t = g.transform();
    const Vec3 ls = t.localScale();
    Vec2 pivotPos;
    RectTransform* rt = parts.rt;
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
    ApplyGroup(parts.group, l);
    return l;
}

void DriveSliders(GameObject& g) {
    // By index: a slider's visuals are its own fields and children, never this list.
    const auto& list = g.components();
    for (size_t i = 0; i < list.size(); ++i)
        if (Slider* s = ComponentAs<Slider>(list[i].get()); s && s->enabled && s->isActiveAndEnabled()) s->UpdateVisuals();
}

void VisitNode(GameObject& g, const UiNodeLayout& parent,
               const std::function<bool(GameObject&, const UiNodeLayout&)>& visit) {
    const NodeParts parts = PartsOf(g);
    const UiNodeLayout l = ChildLayout(g, parent, parts);
    if (!visit(g, l)) return;
    if (parts.slider) DriveSliders(g);
    const auto& kids = g.children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i]->activeInHierarchy()) VisitNode(*kids[i], l, visit);
}

int Depth(const GameObject* g) {
    int d = 0;
    for (; g->parent(); g = g->parent()) ++d;
    return d;
}

// Pre-order of two objects of one world, without building their paths.
bool HierarchyBefore(const GameObject& a, const GameObject& b) {
    const GameObject* x = &a;
    const GameObject* y = &b;
    int dx = Depth(x), dy = Depth(y);
    for (; dx > dy; --dx) x = x->parent();
    if (x == y) return false;  // b holds a: b comes first
    for (; dy > dx; --dy) y = y->parent();
    if (x == y) return true;  // a holds b
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->transform().GetSiblingIndex() < y->transform().GetSiblingIndex();
}

// Drawing order of root canvases: sortOrder, then hierarchy order.
bool DrawsBefore(const Canvas& a, const Canvas& b) {
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    return HierarchyBefore(a.gameObject(), b.gameObject());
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
    ActiveCanvases(world, out);
    return out;
}

void ActiveCanvases(World& world, std::vector<Canvas*>& out) {
    out.clear();
    const CanvasList* list = world.FindModule<CanvasList>();
    if (!list) return;
    for (Canvas* c : list->canvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Insertion sort: a handful of canvases, and no allocation.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && DrawsBefore(*out[j], *out[j - 1]); --j) std::swap(out[j], out[j - 1]);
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
    // Laying out is not re-entered from the walk: one buffer per thread serves every call.
    thread_local std::vector<Canvas*> canvases;
    ActiveCanvases(world, canvases);
    for (size_t i = 0; i < canvases.size(); ++i)
        WalkCanvas(*canvases[i], screenW, screenH, [](GameObject&, const UiNodeLayout&) { return true; });
}

namespace {
// The layout of g laid out along its ancestors below `top` (the canvas object, or past the
// root), starting from `base`: the farthest ancestor first.
UiNodeLayout LayoutAlong(GameObject* g, const GameObject* top, const UiNodeLayout& base) {
    if (!g || g == top) return base;
    return ChildLayout(*g, LayoutAlong(g->parent(), top, base), PartsOf(*g));
}
}  // namespace

bool LayoutNode(GameObject& node, int screenW, int screenH, UiNodeLayout& out) {
    GameObject* top = RootCanvasObject(node);
    UiNodeLayout l;
    if (top) l = CanvasLayout(*top->GetComponent<Canvas>(), screenW, screenH);
    out = LayoutAlong(&node, top, l);
    return top != nullptr;
}

}  // namespace engine
