// The screen size the UI lays out for when no size is given: the world's input screen size
// (the app keeps it equal to the window or the headless --screen size).
#pragma once

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

struct UiScreenSize {
    int width = 1080, height = 1920;
};

inline UiScreenSize ScreenSizeOf(const Component& c) {
    if (const World* w = c.world()) return {w->input().screenWidth(), w->input().screenHeight()};
    return {};
}

}  // namespace engine
