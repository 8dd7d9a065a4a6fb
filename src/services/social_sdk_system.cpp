/*
 * Starts the social SDK and logs what it reports. Start runs Init, which hands over the app id and
 * two callbacks; these later reach InitComplete and HideApp if the component still exists. The
 * settings check at the end is independent of that path and reports through an error sink.
 */
#include "services/social_sdk_system.h"

#include <cctype>

#include "engine/content/errors.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/services/services.h"

namespace game {

namespace {

constexpr size_t kMaxAppIdLength = 64;

// Null both when there are no current services and when they carry no social SDK, so callers need
// a single test.
engine::SocialSdk* Sdk() {
    engine::Services* services = engine::Services::Current();
    return services ? services->social.get() : nullptr;
}

const char* Flag(bool on) { return on ? "true" : "false"; }

}  // namespace

void SocialSdkSystem::Start() { Init(); }

void SocialSdkSystem::Init() {
    engine::SocialSdk* sdk = Sdk();
    if (!sdk) {
        engine::Log::Warn("SocialSdkSystem: no social SDK service; not initialised");
        return;
    }
    // The id goes in before Init. An empty one is not passed on, so the SDK keeps whatever id it
    // has.
    if (settings && !settings->AppId.empty()) sdk->SetAppId(settings->AppId);
    // The SDK calls back between frames, when this component may be gone with its scene.
    engine::Ref<SocialSdkSystem> self;
    self.Reset(this);
    sdk->Init(
        [self] {
            if (SocialSdkSystem* s = self.get()) s->InitComplete();
        },
        [self](bool shown) {
            if (SocialSdkSystem* s = self.get()) s->HideApp(shown);
        });
    // Logs the id read back from the SDK rather than the setting, so it shows the one in effect.
    engine::Log::Debug("SocialSdk Init: app id " + (sdk->AppId().empty() ? std::string("(none)") : sdk->AppId()));
}

void SocialSdkSystem::InitComplete() {
    const engine::SocialSdk* sdk = Sdk();
    if (!sdk) return;
    engine::Log::Debug(std::string("SocialSdk InitComplete: logged in ") + Flag(sdk->IsLoggedIn()) + ", initialised " +
                       Flag(sdk->IsInitialized()));
}

void SocialSdkSystem::HideApp(bool isGameShown) {
    engine::Log::Debug(std::string("SocialSdk HideApp: the game is ") + (isGameShown ? "shown" : "hidden"));
}

void ValidateSocialSdkSettings(const SocialSdkSettings& s, engine::ErrorSink& errors) {
    const std::string& id = s.AppId;
    // Taking unsigned char matters: isalnum is undefined for negative values, which bytes above
    // 127 become where char is signed.
    const auto allowed = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; };
    // The length is counted in bytes: 64 passes, 65 fails.
    bool ok = !id.empty() && id.size() <= kMaxAppIdLength;
    for (unsigned char c : id) ok = ok && allowed(c);
    if (!ok) {
        // Dumping through Json quotes and escapes the id for the message; the replace handler
        // substitutes invalid UTF-8, where the default one would throw.
        const std::string quoted = engine::Json(id).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
        errors.Error("/AppId", "AppId is " + quoted + ": the app's id with the social network must be given, at most " +
                                   std::to_string(kMaxAppIdLength) +
                                   " letters, digits, '.', '_' or '-' (the id the network issued for this app)");
    }
}

}  // namespace game
