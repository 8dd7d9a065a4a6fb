// Laying out canvases and walking their nodes in drawing order.
//
// Each walk lays the canvas out afresh for the given screen size, so what is drawn, what is hit
// and where the Transforms sit always agree with the current field values.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/ui_draw_list.h"

namespace engine {

class World;
class GameObject;
class Canvas;

// Where a node sits on screen and what the canvas groups above it (and on it) allow.
struct UiNodeLayout {
    UiRect local;            // the node's rect in its own units, relative to its pivot
    Vec2 origin;             // pixel position of the node's pivot (its local (0, 0))
    Vec2 scale{1, 1};        // pixels per own unit
    float alpha = 1;         // product of the group alphas
    bool interactable = true;
    bool blocksRaycasts = true;

    UiRect ScreenRect() const;
};

// The root canvases of the world that are active and enabled, in drawing order (sortOrder,
// then hierarchy order): the last is on top.
std::vector<Canvas*> ActiveCanvases(World& world);
// The same into a caller's buffer (cleared first): a buffer kept between frames allocates nothing.
void ActiveCanvases(World& world, std::vector<Canvas*>& out);

// Lays out a canvas and visits its active nodes back to front (pre-order), the canvas object
// first. Return false from the visitor to skip a node's subtree.
void WalkCanvas(Canvas& canvas, int screenW, int screenH,
                const std::function<bool(GameObject&, const UiNodeLayout&)>& visit);

// Lays out every active canvas of the world for a screen of w x h pixels.
void UpdateUiLayout(World& world, int screenW, int screenH);

// The layout of one node computed along its ancestors (used when a single node is asked for
// its rect). False when the node is under no canvas; `out` is then laid out against an empty
// parent at the screen origin.
bool LayoutNode(GameObject& node, int screenW, int screenH, UiNodeLayout& out);

}  // namespace engine
