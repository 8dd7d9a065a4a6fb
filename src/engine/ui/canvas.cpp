/*
 * Converts a screen size into a canvas scale and a size in reference units, and keeps a world's
 * list of woken canvases. The versions without arguments look up the world's screen size and pass
 * it to the ones that take it, so both follow one formula. The list holds raw pointers, so
 * OnDestroy has to undo what Awake added.
 */
#include "engine/ui/canvas.h"
#include "engine/core/json.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_screen.h"

namespace engine {

float Canvas::ScaleFactor(int screenW, int screenH) const {
    const Vec2 ref = referenceResolution;
    // Written as !(x > 0) so that a NaN reference also lands here; the fallback of 1 keeps the
    // division in Size harmless.
    if (screenW <= 0 || screenH <= 0 || !(ref.x > 0) || !(ref.y > 0) || !std::isfinite(ref.x) ||
        !std::isfinite(ref.y))
        return 1;
    const float sw = static_cast<float>(screenW) / ref.x, sh = static_cast<float>(screenH) / ref.y;
    const float m = std::isnan(matchWidthOrHeight) ? 0.0f : Clamp01(matchWidthOrHeight);
    // The ends are exact; in between, blend in log space so a screen twice as wide and half as
    // tall as the reference keeps the scale 1 at match 0.5.
    if (m == 0) return sw;
    if (m == 1) return sh;
    const float lw = std::log2(sw), lh = std::log2(sh);
    // With the 1080 x 1920 reference, a 2160 x 1920 screen has sw 2 and sh 1, so match 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::Size(int screenW, int screenH) const {
    if (screenW <= 0 || screenH <= 0) return {0, 0};
    const float s = ScaleFactor(screenW, screenH);
    return {static_cast<float>(screenW) / s, static_cast<float>(screenH) / s};
}

float Canvas::scaleFactor() const {
    UiScreenSize s = ScreenSizeOf(*this);
    return ScaleFactor(s.width, s.height);
}

Vec2 Canvas::size() const {
    UiScreenSize s = ScreenSizeOf(*this);
    return Size(s.width, s.height);
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (const Canvas* c = p->GetComponent<Canvas>(); c && c->enabled) return false;
    return true;
}

void Canvas::Awake() {
    if (World* w = world()) w->Module<CanvasList>().Add(this);
}

void Canvas::OnDestroy() {
    if (World* w = world())
        if (CanvasList* list = w->FindModule<CanvasList>()) list->Remove(this);
}

void CanvasList::Remove(Canvas* c) { std::erase(list_, c); }

bool CanvasGroup::PseudoField(const std::string& name, Json& out) const {
    if (name != "alpha") return false;
    out = std::isnan(alpha) ? 0.0f : Clamp01(alpha);
    return true;
}

}  // namespace engine
