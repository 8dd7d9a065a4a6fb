// The screen pattern every screen follows: a component under the user-interface root that, at
// creation, removes whatever its node holds; shows by copying its view template under its own
// node; and hides by destroying that copy. There is one view at a time: showing again replaces
// the view.
//
// Subscriptions go through Listen (for the screen's life) or ListenWhileShown (for the current
// view's life), so nothing runs on a screen or a view that is gone.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/hook_order.h"
#include "core/tools.h"
#include "engine/core/log.h"
#include "engine/core/slot.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "services/sound_system.h"

namespace game {

class ScreenBase : public engine::Component {
public:
    KF_HOOK_ORDER(Screen)

    ScreenBase() = default;
    // A copy starts with no view and no subscriptions: both belong to a live screen.
    ScreenBase(const ScreenBase& o) : engine::Component(o) {}

    // Creation: removes the node's authored children (at the end of the frame), then Created().
    void Awake() final;
    // Ends every subscription.
    void OnDestroy() override;

    bool HasView() const { return view_.get() != nullptr; }

protected:
    // The screen's own creation work (subscriptions).
    virtual void Created() {}

    // A copy of tmpl under the screen's node (local placement reset), replacing any view shown
    // now; null (logged, naming the settings field) when there is no template. settingsField
    // names where the template is authored, e.g. "MergeUISettings.View".
    template <class ViewT>
    ViewT* CreateView(const engine::Ref<ViewT>& tmpl, const char* settingsField) {
        DestroyView();
        if (!tmpl) {
            engine::Log::Error(std::string(Type().name) + ": no view to show; set " + settingsField);
            return nullptr;
        }
        ViewT* v = Tools::AddUI<ViewT>(tmpl, &transform());
        view_.Reset(v);
        return v;
    }
    // Deactivates the view (no more clicks, no longer drawn or found) and destroys it at the end
    // of the frame; its view-lifetime subscriptions end at once.
    void DestroyView();
    template <class ViewT>
    ViewT* View() const {
        return dynamic_cast<ViewT*>(view_.get());
    }

    // Runs f on every raise of slot while this screen exists.
    template <class Sig, class F>
    void Listen(engine::Slot<Sig>& slot, F f) {
        screenSubs_ += slot.Subscribe(std::move(f));
    }
    // Runs f on every raise of slot while the view shown now exists (nothing when none is).
    template <class Sig, class F>
    void ListenWhileShown(engine::Slot<Sig>& slot, F f) {
        if (view_) viewSubs_ += slot.Subscribe(std::move(f));
    }
    // Runs f when the button is clicked, after the click's sound; the listener goes with the
    // button (a view's button goes with its view).
    static void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> f) {
        if (engine::Button* b = button.get()) b->AddListener([f = std::move(f)] {
                PlaySoundCue(SoundCue::Button);
                f();
            });
    }

    // Small helpers for a view's authored parts; an unset part is left alone.
    static void SetActive(const engine::Ref<engine::GameObject>& part, bool on) {
        if (engine::GameObject* o = part.get()) o->SetActive(on);
    }
    static void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
        if (engine::Text* t = label.get()) t->text = text;
    }

private:
    engine::Ref<engine::Component> view_;
    engine::Subscriptions screenSubs_;
    engine::Subscriptions viewSubs_;
};

}  // namespace game
