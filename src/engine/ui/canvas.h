// The screen-space canvas and canvas groups.
#pragma once

#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace engine {

// Root of a screen-space overlay UI. Its content is authored in reference units for a
// referenceResolution screen; the canvas scales it to the actual screen by a factor that blends
// (in log space) between matching the width (matchWidthOrHeight 0) and the height (1). The
// canvas covers the whole screen: its size in reference units is screen / scale factor.
// A Canvas under another Canvas is an ordinary node of the outer one. The canvas never moves its
// own Transform; only its RectTransform fields (if it has one) are set to cover the screen.
class Canvas : public Component {
    KF_COMPONENT(Canvas)
    Vec2 referenceResolution{1080, 1920};  // a portrait phone
    float matchWidthOrHeight = 0;          // 0 width .. 1 height
    int sortOrder = 0;                     // higher draws on top and is hit first

    // Pixels per reference unit for a screen of w x h pixels (1 for a degenerate size).
    float ScaleFactor(int screenW, int screenH) const;
    // The canvas size in reference units for a screen of w x h pixels.
    Vec2 Size(int screenW, int screenH) const;
    // The same for the screen size of this canvas's world (the reference size outside a world).
    float scaleFactor() const;
    Vec2 size() const;
    // True when no enabled Canvas sits above this one.
    bool isRootCanvas() const;

    // Listed with the world's canvases from its first wake to its destruction (CanvasList).
    void Awake() override;
    void OnDestroy() override;
};
BOOST_DESCRIBE_STRUCT(Canvas, (), (referenceResolution, matchWidthOrHeight, sortOrder))

// Fades, disables or makes click-through a whole subtree. Alphas multiply down the hierarchy;
// interactable and blocksRaycasts are and-ed with the groups above, unless ignoreParentGroups.
class CanvasGroup : public Component {
    KF_COMPONENT(CanvasGroup)
    float alpha = 1;             // read clamped to [0, 1]
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool PseudoField(const std::string& name, Json& out) const override;
};
BOOST_DESCRIBE_STRUCT(CanvasGroup, (), (alpha, interactable, blocksRaycasts, ignoreParentGroups))

// The canvases of one world that have woken and are not destroyed, in the order they woke: the
// UI finds its roots here every frame instead of searching the scene.
class CanvasList : public WorldModule {
public:
    explicit CanvasList(World&) {}
    void Add(Canvas* c) { list_.push_back(c); }
    void Remove(Canvas* c);
    const std::vector<Canvas*>& canvases() const { return list_; }

private:
    std::vector<Canvas*> list_;
};

}  // namespace engine
