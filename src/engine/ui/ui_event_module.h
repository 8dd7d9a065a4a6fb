// Pointer events for the screen-space UI: button clicks.
//
// Runs in the world's early update, after input is polled and before components' Update, so a
// click handler runs in the Update phase of the frame the pointer is released. The app creates
// it once per world: `world.Module<UiEventModule>()`.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace engine {

class UiEventModule : public WorldModule {
public:
    explicit UiEventModule(World& world) : world_(world) {}

    // Lays the UI out, then: a press remembers the button under the pointer; a release over the
    // same button, interactable at that moment, clicks it. A release anywhere ends the press.
    void EarlyUpdate() override;
    // Lays the UI out again so Transforms reflect this frame's changes between frames.
    void Render() override;

    // The button the current press went to (null when none or not pressing).
    Button* pressedButton() const { return pressed_.get(); }

private:
    World& world_;
    Ref<Button> pressed_;
};

}  // namespace engine
