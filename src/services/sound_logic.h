// Plays sound requests: a preset on a given channel, or on the preset's own channel (created on
// first use under the sound system's node), with the preset's volume times the global volume
// and a random pitch per play.
#pragma once

#include "services/sound_system.h"

namespace game {

class SoundLogic : public engine::Component {
    KF_COMPONENT(SoundLogic)
    // Creation: subscribes SoundValue, PlaySound, PlaySoundPreset, PlaySoundLoop, StopSound and
    // StopSoundPreset, in that order, to the operations of the same name.
    void Awake() override;

    // The global volume, clamped to 0..1; applies from the next play on.
    void SoundValue(float value);
    // Plays preset on the channel; nothing when either is missing or the channel has no source.
    void PlaySound(SoundObject* sound, const SoundPresetPtr& preset);
    // Plays preset on its own channel, restarting it when it still sounds.
    void PlaySoundPreset(const SoundPresetPtr& preset);
    // Plays the channel's clip in a loop.
    void PlaySoundLoop(SoundObject* sound);
    void StopSound(SoundObject* sound);
    // Stops the preset's channel; nothing when it never played.
    void StopSoundPreset(const SoundPresetPtr& preset);

private:
    static float RandomPitch(const SoundPreset& preset);
    static SoundObject* ChannelOf(const SoundPreset* preset);
};
BOOST_DESCRIBE_STRUCT(SoundLogic, (), ())

}  // namespace game
