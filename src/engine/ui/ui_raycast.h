// Hit testing the screen-space UI at a screen point (pixels, origin bottom-left).
//
// Targets are the active, enabled Graphics (images, texts) with raycastTarget set whose rect
// contains the point (edges included), except under a canvas group that blocks no ray casts or
// whose combined alpha is 0. The top-most target is the one drawn last: the highest canvas
// sortOrder, then the last in hierarchy order. Layouts use the world's input screen size.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class World;
class Graphic;
class Button;

// Every target under the point, top-most first.
std::vector<Graphic*> RaycastUiAll(World& world, Vec2 screenPx);
// The same into a caller's buffer: `hits` is cleared and filled, and its size returned. A buffer
// kept from frame to frame keeps its capacity, so a warm ray cast allocates nothing.
size_t RaycastUiAll(World& world, Vec2 screenPx, std::vector<Graphic*>& hits);
// The top-most target under the point; null when the point is over no UI.
Graphic* RaycastUi(World& world, Vec2 screenPx);
// Is a touch at this point over the UI (would the UI take it)?
bool IsPointerOverUi(World& world, Vec2 screenPx);

// The button a press at the point goes to: the nearest active, enabled Button on the top-most
// target's object or above it (it may be non-interactable: it still takes the press).
Button* ButtonAt(World& world, Vec2 screenPx);

// Where automation should press to click a button through the real input path.
struct UiClickPoint {
    Vec2 center;            // the centre of the button's rect, pixels
    bool onScreen = false;  // active, under an active canvas, centre inside the screen
    bool hittable = false;  // a press at the centre goes to this button
    bool interactable = false;
    std::string problem;    // why it cannot be clicked ("it is covered by ..."); empty when it can
    bool ok() const { return onScreen && hittable && interactable; }
};
UiClickPoint FindClickPoint(World& world, Button& button);

}  // namespace engine
