// Content rules of the sound settings: the cue table and the music.
#pragma once

namespace engine {
class ErrorSink;
}

namespace game {

class SoundSettings;

// Every entry of Cues names a cue (not None) and a preset, and no cue is listed twice (only its
// first entry would ever play); MergeMusic and BattleMusic, when set, loop (a track that ends
// leaves the rest of its phase silent).
void ValidateSoundSettings(const SoundSettings& settings, engine::ErrorSink& errors);

}  // namespace game
