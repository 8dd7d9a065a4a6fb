#include "engine/services/social.h"

#include <utility>

namespace engine {

SocialSdk::SocialSdk(SocialConfig config) : config_(std::move(config)) {}

void SocialSdk::Init(InitComplete onInitComplete, HideApp onHideApp) {
    onInitComplete_ = std::move(onInitComplete);
    onHideApp_ = std::move(onHideApp);
    pending_ = true;
}

void SocialSdk::Tick() {
    if (!pending_) return;
    pending_ = false;
    initialized_ = true;
    // A copy: the callback may call Init again, which replaces the stored one.
    if (InitComplete done = onInitComplete_) done();
}

void SocialSdk::RaiseHideApp(bool appShown) {
    if (HideApp hide = onHideApp_) hide(appShown);
}

}  // namespace engine
