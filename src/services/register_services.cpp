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

// The type records of these types are built once each, in camera_types.cpp (camera rig, shake,
// joystick, light, loading) and sound_types.cpp (sound, vibration, analytics, social SDK): this
// file only sees their declarations, so registering costs no reflection code here.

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
