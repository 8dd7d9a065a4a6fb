/*
 * Registers the service features in one pass, one RegisterFeature call per feature with its main
 * component first and its other types after it. Some calls add extra declarations: the scene the
 * loader opens, or the check run on the social settings. The sound clip field is declared
 * separately as media.
 */
#include "services/register_services.h"

#include "core/register_feature.h"
#include "engine/content/media_files.h"
#include "services/analytics_system.h"
#include "services/camera_follow_logic.h"
#include "services/camera_framing_logic.h"
#include "services/camera_init_logic.h"
#include "services/camera_preview_logic.h"
#include "services/camera_system.h"
#include "services/joystick_logic.h"
#include "services/light_system.h"
#include "services/loader_logic.h"
#include "services/social_sdk_system.h"
#include "services/sound_logic.h"
#include "services/sound_store_logic.h"
#include "services/vibration_logic.h"
#include "services/vibration_store_logic.h"

namespace game {

void RegisterServicesFeatures() {
    RegisterFeature<CameraSystem, CameraRef, CameraPreset, CameraObject, CameraFollowLogic, CameraInitLogic,
                    CameraPreviewLogic, CameraFramingLogic>();
    // The loading scene and the scene light hold their records in public fields instead of
    // behind a singleton's accessors: no record roots.
    RegisterFeature<LoaderFeature, LoaderSettings, LoaderView, LoaderLogic>(
        {engine::LoadsScene<LoaderLogic>(LoaderLogic::kGameScene)});
    // LightSettings is named because LightSystem is a plain component holding its own settings,
    // unlike SoundSystem, which is built on FeatureSystem.
    RegisterFeature<LightSystem, LightRef, LightPreset, LightObject, LightSettings, LightLogic, LightPreviewLogic>();
    RegisterFeature<JoystickSystem, JoystickLogic>();
    RegisterFeature<SoundSystem, SoundPreset, SoundObject, SoundLogic, SoundStoreLogic, SoundStoreLogic::SoundStore>();
    // Clip is an ordinary string in SoundPreset, so its type alone does not show that it holds the
    // path of a sound file.
    engine::RegisterMediaField(engine::MediaFieldOf(&SoundPreset::Clip, "Clip", engine::MediaKind::Sound));
    RegisterFeature<VibrationSystem, VibrationPreset, VibrationLogic, VibrationStoreLogic,
                    VibrationStoreLogic::VibrationStore>();
    // The outside services' start-up components hold no records: no record roots.
    RegisterFeature<AnalyticsSystem>();
    // Start-up only tests the app id for being empty; its length and characters are judged by this
    // check.
    RegisterFeature<SocialSdkSystem, SocialSdkSettings>(
        {engine::CheckEvery<SocialSdkSettings>(ValidateSocialSdkSettings)});
}

}  // namespace game
