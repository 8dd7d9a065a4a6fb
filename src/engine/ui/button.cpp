#include "engine/ui/button.h"
#include "engine/core/json.h"

#include "engine/ui/canvas.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* g = &gameObject(); g; g = g->parent()) {
        const CanvasGroup* cg = g->GetComponent<CanvasGroup>();
        if (!cg || !cg->enabled) continue;
        if (!cg->interactable) return false;
        if (cg->ignoreParentGroups) break;
    }
    return true;
}

void Button::Click() {
    // A listener may hide the view that owns this button: the raise outlives the slot.
    onClick->Raise();
}

bool Button::PseudoField(const std::string& name, Json& out) const {
    if (name != "interactable") return false;
    out = interactable;
    return true;
}

}  // namespace engine
