// A clickable UI element. A click is a press and a release of the primary pointer over the same
// button (the top-most ray cast target under the pointer belongs to it) while it is interactable
// at the release; UiEventModule dispatches it before components' Update.
#pragma once

#include "engine/core/reflect.h"
#include "engine/core/slot.h"
#include "engine/core/transient.h"

namespace engine {

class Button : public Component {
    KF_COMPONENT(Button)
    bool interactable = true;
    // Listeners are attached at run time by whoever shows the button; a copy starts with none.
    Transient<Slot<void()>> onClick;

    void AddListener(std::function<void()> f) { *onClick += std::move(f); }
    void RemoveAllListeners() { onClick->Clear(); }
    // Interactable, active and enabled, and every canvas group above allows interaction.
    bool IsInteractable() const;
    // Runs the listeners as a click does (checks nothing). Safe if a listener destroys the button.
    void Click();

    bool PseudoField(const std::string& name, Json& out) const override;
};
BOOST_DESCRIBE_STRUCT(Button, (), (interactable))

}  // namespace engine
