// Keeps a HUD node clear of the screen's top and bottom edges on tall phones, where a camera
// cut-out and the system's gesture bar cover the edges. The platform layer reports no insets, so
// they are authored: screens taller than TallAspect (height over width, in canvas units) keep
// TopInset and BottomInset (reference units) free; shorter ones use the whole screen.
#pragma once

#include "core/hook_order.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"

namespace game {

struct SafeInsets {
    float top = 0;
    float bottom = 0;
};

// The insets for a canvas of w x h units; none for a degenerate size.
SafeInsets SafeAreaInsets(float canvasW, float canvasH, float tallAspect, float topInset, float bottomInset);

// On a node that stretches over its parent (its RectTransform's anchors 0..1).
class SafeArea : public engine::Component {
    KF_COMPONENT(SafeArea)
    KF_HOOK_ORDER(Screen)
public:
    float TallAspect = 2.0f;
    float TopInset = 0;
    float BottomInset = 0;

    // Late hook, before the frame's layout: the node's edges follow this frame's screen size.
    void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(SafeArea, (), (TallAspect, TopInset, BottomInset))

}  // namespace game
