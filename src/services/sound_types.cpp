// The type records of sound, vibration, analytics and the social SDK, registered by
// register_services.cpp.
#include "engine/core/type_record.h"
#include "services/analytics_system.h"
#include "services/social_sdk_system.h"
#include "services/sound_cue_logic.h"
#include "services/sound_logic.h"
#include "services/sound_music_logic.h"
#include "services/sound_store_logic.h"
#include "services/vibration_logic.h"
#include "services/vibration_store_logic.h"

// Gives each listed type its record, one line per type. For the sound and vibration types the
// macro follows the one inside the class: structs marked KF_RECORD take KF_RECORD_TYPE, components
// and assets take KF_TYPE. A struct nested in a component, such as SoundStoreLogic::SoundStore,
// has its own line besides that of its owner.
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
KF_RECORD_TYPE(game::SoundData)
