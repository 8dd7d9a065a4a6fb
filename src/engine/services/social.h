// The social-network SDK: initialisation with completion and hide-app callbacks, the logged-in
// and initialised flags, and the app id from configuration.
//
// Local backend: there is no network; initialisation completes on the first Tick after Init
// (the app loop ticks once per frame), as a real SDK completes asynchronously. Nothing here ever
// logs a user token; the local backend holds one only when its configuration gives it.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

struct SocialConfig {
    std::string appId;
    bool loggedIn = false;    // whether the local account counts as logged in once initialised
    std::string accessToken;  // the local account's token once logged in; a secret, never logged
};

class SocialSdk {
public:
    using InitComplete = std::function<void()>;
    using HideApp = std::function<void(bool appShown)>;

    explicit SocialSdk(SocialConfig config = {});

    // Completion is reported on the next Tick. Calling Init again replaces the callbacks and
    // reports completion once more, as repeated initialisation does in SDKs of this kind.
    void Init(InitComplete onInitComplete, HideApp onHideApp);
    // Once per frame, from the app loop. Flags read as initialised inside the completion callback.
    void Tick();

    bool IsInitialized() const { return initialized_; }
    bool IsLoggedIn() const { return initialized_ && config_.loggedIn; }
    const std::string& AppId() const { return config_.appId; }
    // The app id from the game's configuration, given before Init (it replaces the one the
    // bundle was made with).
    void SetAppId(std::string appId) { config_.appId = std::move(appId); }
    // The logged-in user's token (empty when not logged in). Whoever reads it must not log it.
    const std::string& AccessToken() const {
        static const std::string none;
        return IsLoggedIn() ? config_.accessToken : none;
    }

    // The local backend has no screens of its own to put over the app; tools and tests use this
    // to raise the hide-app callback (true = the app is shown again).
    void RaiseHideApp(bool appShown);

private:
    SocialConfig config_;
    InitComplete onInitComplete_;
    HideApp onHideApp_;
    bool pending_ = false;
    bool initialized_ = false;
};

}  // namespace engine
