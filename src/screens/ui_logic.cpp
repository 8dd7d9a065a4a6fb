/*
 * Takes its own parent as the interface root, gives it a RectTransform if it has none, and
 * publishes that as MainCanvas; with no parent, MainCanvas stays as it was.
 */
#include "screens/ui_system.h"

namespace game {

void UILogic::Awake() {
    engine::Transform* root = transform().parent();
    if (!root) {
        engine::Log::Error("UILogic: '" + gameObject().Path() +
                           "' must sit directly under the user-interface root (the Canvas node)");
        return;
    }
    root->SetPosition({0, -100, 0});
    auto* rect = root->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) rect = root->gameObject().AddComponent<engine::RectTransform>();
    UISystem::Data().MainCanvas = rect;
}

}  // namespace game
