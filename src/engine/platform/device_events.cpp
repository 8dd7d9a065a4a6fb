/*
 * Turns queued device events into pointer, screen-size, pause and quit state. Flush takes events
 * from the front and hands each to Apply, which updates the router and the Input together and then
 * lets UpdatePause report a change of the paused state. Either the mouse or one finger holds the
 * pointer at a time, and presses from others are ignored until it is released.
 */
#include "engine/platform/device_events.h"

namespace engine {

namespace {
// Judges by type alone, before the event is applied, whether it could flip the pointer. It errs
// towards yes: another finger's release counts while the pointer is down, so it may wait a frame
// although Apply would ignore it.
bool IsEdge(const DeviceEvent& e, bool pointerDown) {
    using T = DeviceEvent::Type;
    switch (e.type) {
        case T::MouseDown:
        case T::FingerDown: return !pointerDown;
        case T::MouseUp:
        case T::FingerUp:
        case T::FocusLost:
        case T::Minimized:
        case T::EnterBackground: return pointerDown;
        default: return false;
    }
}
}  // namespace

void DeviceEventRouter::Flush(Input& input) {
    bool edged = false;
    while (!queue_.empty()) {
        // A second pointer edge waits for the next frame, and so does everything after it, to
        // keep the order.
        if (edged && IsEdge(queue_.front(), pointerDown())) break;
        // Copied because pop_front destroys the queued element. With down, move, up, down queued,
        // this frame applies down and move, the next applies up, and the third applies the last
        // down.
        const DeviceEvent ev = queue_.front();
        queue_.pop_front();
        edged = Apply(ev, input) || edged;
    }
    // A request to quit never waits behind pointer events.
    for (const DeviceEvent& e : queue_)
        if (e.type == DeviceEvent::Type::Quit) quit_ = true;
}

bool DeviceEventRouter::Apply(const DeviceEvent& e, Input& input) {
    using T = DeviceEvent::Type;
    const bool wasDown = pointerDown();
    const bool wasPaused = paused();
    switch (e.type) {
        case T::MouseDown:
            if (primary_ == Primary::None) {
                primary_ = Primary::Mouse;
                input.SetPointer(true, e.position);
            }
            break;
        case T::MouseUp:
            if (primary_ == Primary::Mouse) {
                primary_ = Primary::None;
                input.SetPointer(false, e.position);
            }
            break;
        case T::MouseMove:
            // The mouse hovers when nothing is down; a finger owns the pointer while it is down.
            if (primary_ != Primary::Finger) input.MovePointer(e.position);
            break;
        case T::FingerDown:
            if (primary_ == Primary::None) {
                primary_ = Primary::Finger;
                finger_ = e.finger;
                input.SetPointer(true, e.position);
            }
            break;
        case T::FingerUp:
            if (primary_ == Primary::Finger && finger_ == e.finger) {
                primary_ = Primary::None;
                input.SetPointer(false, e.position);
            }
            break;
        case T::FingerMove:
            if (primary_ == Primary::Finger && finger_ == e.finger) input.MovePointer(e.position);
            break;
        case T::FocusLost: focused_ = false; break;
        case T::FocusGained: focused_ = true; break;
        case T::Minimized: minimized_ = true; break;
        case T::Restored: minimized_ = false; break;
        case T::EnterBackground: background_ = true; break;
        case T::EnterForeground: background_ = false; break;
        case T::Resized:
            if (e.width > 0 && e.height > 0) input.SetScreenSize(e.width, e.height);
            break;
        case T::Quit: quit_ = true; break;
    }
    // Losing the app's attention ends a held pointer: its release may never arrive.
    if (paused() && primary_ != Primary::None) {
        primary_ = Primary::None;
        input.ReleaseAll();
    }
    // Runs after the release above, so the callback finds the pointer already up.
    UpdatePause(wasPaused);
    return wasDown != pointerDown();
}

// Overlapping causes are reported once: minimizing after a focus loss leaves paused() true, so the
// callback is not called again until both have cleared.
void DeviceEventRouter::UpdatePause(bool wasPaused) {
    const bool now = paused();
    if (now != wasPaused && onPause_) onPause_(now);
}

}  // namespace engine
