// The safe-area rule, apart from the component that applies it (screens/safe_area.cpp).
#include "screens/safe_area.h"

namespace game {

SafeInsets SafeAreaInsets(float canvasW, float canvasH, float tallAspect, float topInset, float bottomInset) {
    if (!(canvasW > 0) || !(canvasH > 0) || canvasH / canvasW <= tallAspect) return {};
    // Never more than a quarter of the screen each, whatever is authored.
    const float cap = canvasH * 0.25f;
    const auto clampInset = [cap](float v) { return v < 0 ? 0 : (v > cap ? cap : v); };
    return {clampInset(topInset), clampInset(bottomInset)};
}

}  // namespace game
