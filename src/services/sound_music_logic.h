// Loops the music of the level's phase (SoundSettings.MergeMusic while groups are bought and
// merged, BattleMusic during the battle; none before a level is ready or after the battle) on
// one channel of its own under the sound system's node, played through the sound feature's
// requests. Its volume is the stored music volume on top of the global one, and follows the
// sound switch at once, also while a track plays.
#pragma once

#include "services/sound_system.h"

namespace game {

enum class MusicTrack;

class SoundMusicLogic : public engine::Component {
    KF_COMPONENT(SoundMusicLogic)
    // Creation: follows SoundValue, so switching sound off silences the music playing now.
    void Awake() override;
    // Starts, changes or stops the music when the level's state asks for another track.
    void LateUpdate() override;

    // The channel playing the music; null until a track first plays.
    SoundObject* Channel() const { return _channel.get(); }

private:
    SoundObject* EnsureChannel();
    // Sets the channel's volume from the preset and the current volumes, and traces it.
    void ApplyVolume(float soundVolume);

    engine::Ref<SoundObject> _channel;
    MusicTrack _track{};
};
BOOST_DESCRIBE_STRUCT(SoundMusicLogic, (), ())

}  // namespace game
