// Device events in the engine's terms, and the router that feeds them into the world's input.
//
// The window backend translates its native events into DeviceEvents (positions already in screen
// pixels, origin bottom-left, y up); the router owns what the events mean: which pointer is the
// primary one, when the app counts as paused, when the user asked to quit. Keeping that here
// keeps it testable without a display and shared by every window backend.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/core/input.h"
#include "engine/core/math.h"

namespace engine {

struct DeviceEvent {
    enum class Type {
        MouseDown,     // left button
        MouseUp,
        MouseMove,
        FingerDown,
        FingerUp,
        FingerMove,
        FocusLost,
        FocusGained,
        Minimized,
        Restored,
        EnterBackground,
        EnterForeground,
        Resized,       // width, height: the new drawable size
        Quit,          // window closed or the system asked the app to quit
    };
    Type type = Type::MouseMove;
    int64_t finger = 0;  // finger events: the finger's id
    Vec2 position;       // pointer events
    int width = 0, height = 0;
};

// Window coordinates (origin top-left, y down, in window units) to screen pixels.
inline Vec2 WindowToPixels(float x, float y, int windowW, int windowH, int drawableW, int drawableH) {
    const float sx = windowW > 0 ? static_cast<float>(drawableW) / windowW : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(drawableH) / windowH : 1.0f;
    return {x * sx, static_cast<float>(drawableH) - y * sy};
}
// Normalised touch coordinates (0..1 across the window, origin top-left) to screen pixels.
inline Vec2 TouchToPixels(float nx, float ny, int drawableW, int drawableH) {
    return {nx * static_cast<float>(drawableW), (1.0f - ny) * static_cast<float>(drawableH)};
}

class DeviceEventRouter {
public:
    using PauseCallback = std::function<void(bool paused)>;

    void SetPauseCallback(PauseCallback cb) { onPause_ = std::move(cb); }
    void Push(const DeviceEvent& e) { queue_.push_back(e); }

    // Applies queued events to the input, once per frame before the world steps. The input
    // keeps one pointer state per frame, so a press and its release polled together would
    // cancel out: after the first pointer edge of a frame, the rest of the queue waits for the
    // next frame.
    void Flush(Input& input);

    bool quitRequested() const { return quit_; }
    bool paused() const { return !focused_ || minimized_ || background_; }
    bool pointerDown() const { return primary_ != Primary::None; }
    size_t pending() const { return queue_.size(); }

private:
    enum class Primary { None, Mouse, Finger };

    // Returns whether the event changed the pointer's up/down state.
    bool Apply(const DeviceEvent& e, Input& input);
    void UpdatePause(bool wasPaused);

    std::deque<DeviceEvent> queue_;
    PauseCallback onPause_;
    Primary primary_ = Primary::None;
    int64_t finger_ = 0;
    bool focused_ = true, minimized_ = false, background_ = false;
    bool quit_ = false;
};

}  // namespace engine
