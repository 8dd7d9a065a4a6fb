/*
 * Runs the loading screen as a routine: Awake finds the feature and hides the view, Start launches
 * Load, and Load shows the view, starts the scene load and moves the bar once a frame until the
 * load ends.
 */
#include "services/loader_logic.h"

#include "engine/core/world.h"

namespace game {

void LoaderLogic::Awake() {
    LoaderFeature_ = GetComponent<LoaderFeature>();
    ShowView(false);
}

void LoaderLogic::ShowView(bool on) {
    if (LoaderFeature* f = LoaderFeature_.get())
        if (LoaderView* v = f->View.get()) v->gameObject().SetActive(on);
}

void LoaderLogic::Start() { StartRoutine(Load()); }

engine::Routine LoaderLogic::Load() {
    LoaderFeature* f = LoaderFeature_.get();
    if (!f) co_return;
    ShowView(true);
    // Without a settings asset the span is 5 seconds, the same as the setting's default.
    float speed = f->Settings ? f->Settings->speedLoading : 5.0f;
    _timeLoaderStart = static_cast<float>(world()->time());
    _timeLoaderEnd = _timeLoaderStart + speed;
    _operation = engine::SceneLoading::LoadSceneAsync(kGameScene);
    for (;;) {
        // A failed load ends the routine too; otherwise the loop would never finish.
        if (_operation->isDone || _operation->failed) {
            ShowView(false);
            co_return;
        }
        SetBar();
        co_await engine::NextFrame();
    }
}

float LoaderLogic::BarValue(float timeStart, float timeEnd, float now) {
    float span = timeEnd - timeStart;
    // A non-positive span would divide by zero: the bar shows full.
    if (!(span > 0)) return 1.0f;
    // From 10 to 15, a time of 12 gives 1 - 3/5 = 0.4; a load outlasting the span goes above 1.
    return 1.0f - (timeEnd - now) / span;
}

void LoaderLogic::SetBar() {
    LoaderFeature* f = LoaderFeature_.get();
    if (!f || !f->View) return;
    engine::Slider* bar = f->View->progressBar.get();
    if (!bar) return;
    bar->SetValue(BarValue(_timeLoaderStart, _timeLoaderEnd, static_cast<float>(world()->time())));
}

}  // namespace game
