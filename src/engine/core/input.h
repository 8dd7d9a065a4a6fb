// Per-frame pointer state. Sources (SDL mouse and touch, the headless script) write the raw
// pointer; BeginFrame turns it into pressed / held / released edges for the frame.
// Screen pixels, origin bottom-left, y up.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 position;
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

class Input {
public:
    // Source side: the pointer is down or up at a position.
    void SetPointer(bool down, Vec2 position) {
        rawDown_ = down;
        rawPos_ = position;
    }
    void MovePointer(Vec2 position) { rawPos_ = position; }
    // Focus lost: a held pointer is released.
    void ReleaseAll() { rawDown_ = false; }
    void SetScreenSize(int w, int h) {
        screenW_ = w;
        screenH_ = h;
    }

    // The source's last word (what BeginFrame will read): a recording of the input reads it.
    bool rawDown() const { return rawDown_; }
    Vec2 rawPosition() const { return rawPos_; }

    // Called once per frame before any hook reads the state.
    void BeginFrame();

    // Game side.
    bool pointerPressed() const { return pressed_; }    // went down this frame
    bool pointerHeld() const { return held_; }          // down now
    bool pointerReleased() const { return released_; }  // went up this frame
    Vec2 pointerPosition() const { return pos_; }
    const std::vector<Touch>& touches() const { return touches_; }
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }

private:
    bool rawDown_ = false;
    Vec2 rawPos_{};
    bool pressed_ = false, held_ = false, released_ = false;
    Vec2 pos_{};
    std::vector<Touch> touches_;
    int screenW_ = 1080, screenH_ = 1920;
};

}  // namespace engine
