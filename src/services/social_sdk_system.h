// Starts the social-network SDK once when the game scene starts and logs what it reports back.
// The app id comes from the pack's configuration (settings/SocialSdk.json), never from code; the
// user's access token is never written anywhere.
#pragma once

#include <string>

#include "core/feature.h"

namespace engine {
class ErrorSink;
}

namespace game {

class SocialSdkSettings : public engine::Asset {
    KF_ASSET(SocialSdkSettings)
    std::string AppId;  // the app's id with the social network
};
BOOST_DESCRIBE_STRUCT(SocialSdkSettings, (), (AppId))

class SocialSdkSystem : public engine::Component {
    KF_COMPONENT(SocialSdkSystem)
    engine::AssetPtr<SocialSdkSettings> settings;

    // Before the first frame: Init.
    void Start() override;

    // Gives the SDK the configured app id, initialises it with InitComplete and HideApp, and logs
    // the app id it is configured with.
    void Init();
    // Logs the SDK's logged-in and initialised flags.
    void InitComplete();
    // Logs whether the game is shown; the game neither pauses nor resumes on it.
    void HideApp(bool isGameShown);
};
BOOST_DESCRIBE_STRUCT(SocialSdkSystem, (), (settings))

// Content rule: the app id is given, at most 64 characters of letters, digits, '.', '_' or '-'.
void ValidateSocialSdkSettings(const SocialSdkSettings& settings, engine::ErrorSink& errors);

}  // namespace game
