#include "screens/screen_base.h"

namespace game {

void ScreenBase::Awake() {
    Tools::RemoveObjects(&transform(), false);
    Created();
}

void ScreenBase::OnDestroy() {
    // The view is a child of the screen's node and is going with it; only the ties end here.
    screenSubs_.Clear();
    viewSubs_.Clear();
    view_.Reset();
}

void ScreenBase::DestroyView() {
    viewSubs_.Clear();
    engine::Component* v = view_.get();
    view_.Reset();
    if (!v) return;
    engine::GameObject& obj = v->gameObject();
    obj.SetActive(false);
    if (engine::World* w = obj.world()) w->Destroy(&obj);
}

}  // namespace game
