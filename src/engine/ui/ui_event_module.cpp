/*
 * Turns pointer presses and releases into button clicks, with a layout pass before the hit tests
 * and another at render.
 */
#include "engine/ui/ui_event_module.h"

#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_raycast.h"

namespace engine {

void UiEventModule::EarlyUpdate() {
    const Input& in = world_.input();
    UpdateUiLayout(world_, in.screenWidth(), in.screenHeight());
    if (in.pointerPressed()) pressed_.Reset(ButtonAt(world_, in.pointerPosition()));
    // Not an else: a press and release in one frame can still click.
    if (in.pointerReleased()) {
        Button* down = pressed_.get();
        pressed_.Reset();
        if (down && ButtonAt(world_, in.pointerPosition()) == down && down->IsInteractable()) down->Click();
    }
}

void UiEventModule::Render() {
    const Input& in = world_.input();
    UpdateUiLayout(world_, in.screenWidth(), in.screenHeight());
}

}  // namespace engine
