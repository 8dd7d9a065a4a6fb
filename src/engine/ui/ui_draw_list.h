// What the GL backend draws for the screen-space UI in one frame, collected by CollectUiDrawList.
//
// Plain data, no GL: rects are in screen pixels with the origin at the bottom-left, y up (the
// same space as input positions). Items are in back-to-front order (hierarchy order of every
// active canvas, canvases by sortOrder then hierarchy order); the backend draws them in order
// with alpha blending over the 3D frame, with no depth test. Colours are straight (not
// premultiplied) RGBA; canvas-group alpha is already multiplied into `color.a`, and items whose
// final alpha is 0 are left out.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class World;

// Screen rectangle in pixels: (x, y) is the bottom-left corner.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const UiRect&) const = default;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges are inclusive, so a point on the border of two rects hits both.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// Where a text's lines sit inside its rect. Values are stored as integers in content, in this
// order (upper row first, left to right).
enum class TextAlignment : int {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class UiDrawKind : int { Quad, Text };

// One quad or one text label.
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Quad;
    UiRect rect;         // pixels; a text's layout box (text is not clipped to it)
    Color color;         // straight RGBA, canvas-group alpha applied
    // Quad: content path of the sprite to texture it with; empty = a plain colour fill. The
    // colour tints the sprite. A backend without that texture draws the plain colour.
    std::string sprite;
    // Quad with a sprite: the slicing border in sprite pixels (left, bottom, right, top; all 0 =
    // stretched whole), the screen pixels one sprite pixel covers at the corners, and whether
    // an unsliced sprite keeps its proportions inside the rect (see Image).
    Vec4 border;
    float borderScale = 1;
    bool preserveAspect = false;
    // Text: the string (UTF-8, '\n' breaks lines), its size in pixels and its alignment.
    std::string text;
    float fontSizePx = 0;
    TextAlignment alignment = TextAlignment::UpperLeft;
};

struct UiDrawList {
    int screenWidth = 0, screenHeight = 0;   // pixels; the backend's viewport for the UI pass
    std::vector<UiDrawItem> items;           // back to front
};

// Lays out every active canvas for a screen of screenW x screenH pixels and returns what to draw.
// Images draw a quad; texts draw a text item. Inactive objects, disabled components and
// zero-alpha items are skipped.
UiDrawList CollectUiDrawList(World& world, int screenW, int screenH);

}  // namespace engine
