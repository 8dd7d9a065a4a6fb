// The sound feature: sound presets played through audio sources, one channel per preset under
// the sound system's own node, at a global sound volume the player can switch off (kept in the
// preference store by SoundStoreLogic). The game's moments reach it as cues (services/sound_cue.h)
// mapped to presets by SoundSettings.Cues; SoundMusicLogic loops the music of each phase.
#pragma once

#include <string>
#include <vector>

#include "core/feature.h"
#include "engine/audio/audio_source.h"
#include "services/sound_cue.h"
#include "engine/core/slot.h"

namespace game {

// One sound.
class SoundPreset : public engine::Asset {
    KF_ASSET(SoundPreset)
    std::string Clip;          // content path of the sound file ("sounds/click.wav")
    float Volume = 1;          // before the global sound volume
    float Pitch = 1;
    float RandomPitchMin = 0;  // offsets of each play's pitch from Pitch, both ends included
    float RandomPitchMax = 0;
    bool Loop = false;
};
BOOST_DESCRIBE_STRUCT(SoundPreset, (), (Clip, Volume, Pitch, RandomPitchMin, RandomPitchMax, Loop))

// One audio channel.
class SoundObject : public engine::Component {
    KF_COMPONENT(SoundObject)
    engine::AssetPtr<SoundPreset> Preset;
    engine::Ref<engine::AudioSource> audioSource;
};
BOOST_DESCRIBE_STRUCT(SoundObject, (), (Preset, audioSource))

// The sound of one cue.
struct SoundCuePreset {
    KF_RECORD(SoundCuePreset)
    SoundCue Cue = SoundCue::None;
    engine::AssetPtr<SoundPreset> Preset;
};
BOOST_DESCRIBE_STRUCT(SoundCuePreset, (), (Cue, Preset))

class SoundSettings : public engine::Asset {
    KF_ASSET(SoundSettings)
    std::string StoreName = "sound";  // preference-store key of the sound record
    float SoundVolume = 1;            // global sound volume of a first run
    float MusicVolume = 0.5f;         // music volume of a first run
    std::vector<SoundCuePreset> Cues;  // the first entry of a cue gives its sound
    engine::AssetPtr<SoundPreset> MergeMusic;   // looped while groups are bought and merged
    engine::AssetPtr<SoundPreset> BattleMusic;  // looped from the start of a battle to its end
};
BOOST_DESCRIBE_STRUCT(SoundSettings, (), (StoreName, SoundVolume, MusicVolume, Cues, MergeMusic, BattleMusic))

struct SoundData {
    KF_RECORD(SoundData)
    float CurrentSoundVolume = 0;  // 0..1, applied to every play (0: sound off)
    float CurrentMusicVolume = 0;  // 0..1, the music's factor on top of the global volume
    std::vector<engine::Ref<SoundObject>> sounds;  // channels created for presets, one per preset
};
BOOST_DESCRIBE_STRUCT(SoundData, (), (CurrentSoundVolume, CurrentMusicVolume, sounds))

// Presets travel as the shared asset: "the same preset" is the same asset.
using SoundPresetPtr = engine::AssetPtr<SoundPreset>;

struct SoundEvents {
    engine::Slot<void(float)> SoundValue{"SoundEvents.SoundValue"};  // new global volume
    engine::Slot<void(SoundObject*, SoundPresetPtr)> PlaySound{"SoundEvents.PlaySound"};
    engine::Slot<void(SoundPresetPtr)> PlaySoundPreset{"SoundEvents.PlaySoundPreset"};
    // Not handled: nothing raises them.
    engine::Slot<void(SoundObject*, float)> PlaySoundDelay{"SoundEvents.PlaySoundDelay"};
    engine::Slot<void(SoundObject*, float, int)> PlaySoundDelayIndex{"SoundEvents.PlaySoundDelayIndex"};
    engine::Slot<void(SoundObject*)> PlaySoundLoop{"SoundEvents.PlaySoundLoop"};
    engine::Slot<void(SoundObject*, float)> PlaySoundLoopDelay{"SoundEvents.PlaySoundLoopDelay"};  // not handled
    engine::Slot<void(SoundObject*)> StopSound{"SoundEvents.StopSound"};
    engine::Slot<void(SoundPresetPtr)> StopSoundPreset{"SoundEvents.StopSoundPreset"};
    engine::Slot<void(SoundObject*)> StopSoundLoop{"SoundEvents.StopSoundLoop"};  // not handled
};

class SoundSystem : public FeatureSystem<SoundSystem, SoundSettings, SoundData, SoundEvents> {
    KF_COMPONENT(SoundSystem)
    // The singleton's scene node, under which the preset channels are created; null without
    // the singleton.
    static engine::Transform* Node() {
        SoundSystem* s = CheckInstance();
        return s ? &s->gameObject().transform() : nullptr;
    }
};
BOOST_DESCRIBE_STRUCT(SoundSystem, (), (settings, data))

}  // namespace game
