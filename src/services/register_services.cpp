#include "services/register_services.h"

#include "core/register_feature.h"
#include "core/store_keys.h"
#include "engine/content/media_files.h"
#include "services/analytics_system.h"
#include "services/camera_follow_logic.h"
#include "services/camera_framing_logic.h"
#include "services/camera_init_logic.h"
#include "services/camera_preview_logic.h"
#include "services/camera_shake_logic.h"
#include "services/camera_system.h"
#include "services/joystick_logic.h"
#include "services/light_system.h"
#include "services/loader_logic.h"
#include "services/social_sdk_system.h"
#include "services/sound_cue_logic.h"
#include "services/sound_logic.h"
#include "services/sound_music_logic.h"
#include "services/sound_settings_check.h"
#include "services/sound_store_logic.h"
#include "services/vibration_logic.h"
#include "services/vibration_store_logic.h"
#include "engine/core/type_record.h"

// The type record of every type this folder registers, built here once.
KF_TYPE(game::CameraSystem)
KF_TYPE(game::CameraSettings)
KF_RECORD_TYPE(game::CameraData)
KF_TYPE(game::CameraRef)
KF_TYPE(game::CameraPreset)
KF_TYPE(game::CameraObject)
KF_TYPE(game::CameraFollowLogic)
KF_TYPE(game::CameraInitLogic)
KF_TYPE(game::CameraPreviewLogic)
KF_TYPE(game::CameraFramingLogic)
KF_TYPE(game::CameraShakeSystem)
KF_TYPE(game::CameraShakeSettings)
KF_RECORD_TYPE(game::CameraShakeData)
KF_TYPE(game::CameraShakeLogic)
KF_TYPE(game::LoaderFeature)
KF_TYPE(game::LoaderSettings)
KF_TYPE(game::LoaderView)
KF_TYPE(game::LoaderLogic)
KF_TYPE(game::LightSystem)
KF_TYPE(game::LightRef)
KF_TYPE(game::LightPreset)
KF_TYPE(game::LightObject)
KF_TYPE(game::LightSettings)
KF_TYPE(game::LightLogic)
KF_TYPE(game::LightPreviewLogic)
KF_TYPE(game::JoystickSystem)
KF_TYPE(game::JoystickSettings)
KF_RECORD_TYPE(game::JoystickData)
KF_TYPE(game::JoystickLogic)
KF_TYPE(game::SoundSystem)
KF_TYPE(game::SoundPreset)
KF_TYPE(game::SoundObject)
KF_TYPE(game::SoundLogic)
KF_TYPE(game::SoundStoreLogic)
KF_TYPE(game::SoundCueLogic)
KF_TYPE(game::SoundMusicLogic)
KF_RECORD_TYPE(game::SoundCuePreset)
KF_TYPE(game::VibrationSystem)
KF_TYPE(game::VibrationSettings)
KF_RECORD_TYPE(game::VibrationData)
KF_TYPE(game::VibrationPreset)
KF_TYPE(game::VibrationLogic)
KF_TYPE(game::VibrationStoreLogic)
KF_TYPE(game::AnalyticsSystem)
KF_TYPE(game::SocialSdkSystem)
KF_TYPE(game::SocialSdkSettings)
KF_TYPE(game::SoundSettings)
KF_RECORD_TYPE(game::SoundStoreLogic::SoundStore)
KF_RECORD_TYPE(game::VibrationStoreLogic::VibrationStore)

namespace game {

void RegisterServicesFeatures() {
    RegisterFeature<CameraSystem, CameraRef, CameraPreset, CameraObject, CameraFollowLogic, CameraInitLogic,
                    CameraPreviewLogic, CameraFramingLogic>();
    RegisterFeature<CameraShakeSystem, CameraShakeLogic>(
        {engine::CheckEvery<CameraShakeSettings>(ValidateCameraShakeSettings)});
    // The loading scene and the scene light hold their records in public fields instead of
    // behind a singleton's accessors: no record roots.
    RegisterFeature<LoaderFeature, LoaderSettings, LoaderView, LoaderLogic>(
        {engine::LoadsScene<LoaderLogic>(LoaderLogic::kGameScene)});
    RegisterFeature<LightSystem, LightRef, LightPreset, LightObject, LightSettings, LightLogic, LightPreviewLogic>();
    RegisterFeature<JoystickSystem, JoystickLogic>();
    RegisterFeature<SoundSystem, SoundPreset, SoundObject, SoundCuePreset, SoundLogic, SoundStoreLogic, SoundCueLogic,
                    SoundMusicLogic, SoundStoreLogic::SoundStore>(
        {engine::CheckEvery<SoundSettings>(ValidateSoundSettings), StoreKeyCheck<SoundSettings>()});
    engine::RegisterMediaField(engine::MediaFieldOf(&SoundPreset::Clip, "Clip", engine::MediaKind::Sound));
    RegisterFeature<VibrationSystem, VibrationPreset, VibrationLogic, VibrationStoreLogic,
                    VibrationStoreLogic::VibrationStore>({StoreKeyCheck<VibrationSettings>()});
    // The outside services' start-up components hold no records: no record roots.
    RegisterFeature<AnalyticsSystem>();
    RegisterFeature<SocialSdkSystem, SocialSdkSettings>(
        {engine::CheckEvery<SocialSdkSettings>(ValidateSocialSdkSettings)});
}

}  // namespace game
