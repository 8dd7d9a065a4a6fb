// A tiny world with one canvas and helpers to hang UI nodes under it.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_event_module.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_raycast.h"

namespace uitest {

using namespace engine;

inline void ExpectNear(const UiRect& a, const UiRect& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.width, b.width, tol);
    EXPECT_NEAR(a.height, b.height, tol);
}

struct NodeSpec {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 pos{}, size{100, 100};
};

class UiWorld : public ::testing::Test {
protected:
    World world;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;

    // A 1080 x 1920 reference canvas on a screen of w x h pixels.
    void MakeCanvas(int w = 540, int h = 960, float match = 0) {
        world.input().SetScreenSize(w, h);
        root = world.CreateObject("UI");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        canvas->matchWidthOrHeight = match;
        world.Module<UiEventModule>();
    }
    void SetUp() override { MakeCanvas(); }

    GameObject* Node(const std::string& name, GameObject* parent, NodeSpec s = {}) {
        GameObject* g = world.CreateObject(name);
        g->transform().SetParent(&parent->transform(), false);
        auto* rt = g->AddComponent<RectTransform>();
        rt->anchorMin = s.anchorMin;
        rt->anchorMax = s.anchorMax;
        rt->pivot = s.pivot;
        rt->anchoredPosition = s.pos;
        rt->sizeDelta = s.size;
        return g;
    }
    // A centred square image of `size` reference units at `pos` (from the canvas centre).
    Image* Box(const std::string& name, GameObject* parent, Vec2 pos, float size = 100) {
        return Node(name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {size, size}})->AddComponent<Image>();
    }
    Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, int* clicks) {
        Image* img = Box(name, parent, pos);
        auto* b = img->gameObject().AddComponent<Button>();
        b->AddListener([clicks] { ++*clicks; });
        return b;
    }
    // The pixel of a canvas point given in reference units from the canvas centre.
    Vec2 Px(Vec2 ref) const {
        const float s = canvas->scaleFactor();
        return {world.input().screenWidth() * 0.5f + ref.x * s, world.input().screenHeight() * 0.5f + ref.y * s};
    }
    // One frame with the pointer down (or up) at p.
    void Frame(bool down, Vec2 p) {
        world.input().SetPointer(down, p);
        world.Step(1.0 / 60);
    }
};

}  // namespace uitest
