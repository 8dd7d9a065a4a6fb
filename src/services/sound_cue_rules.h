// The sound feature's rules for cues and music, on plain values: which preset a cue plays, which
// cue a shot, a change of money or a drag on the merge board gives, and which music a level
// state wants at what volume.
#pragma once

#include <cstdint>
#include <vector>

#include "services/sound_system.h"

namespace game {

enum class LevelState : int32_t;
enum class MergeStatus : int32_t;
enum class WeaponType : int32_t;

// The preset of the first entry for the cue; empty when there is none (or for None).
SoundPresetPtr PresetForCue(const std::vector<SoundCuePreset>& cues, SoundCue cue);

// A ballista (a Building weapon) looses a bolt; every other weapon an arrow (the bomb carriers'
// sling included).
SoundCue FireCue(WeaponType type);

// Money leaving the wallet is a purchase, money coming in a coin; no change is no cue.
SoundCue MoneyCue(float delta);

// The cue of the merge board's drag between two frames: `wasHeld` and `held` say whether a group
// was picked up then and now, `lastStatus` is the operation the drag showed before the release.
// A pick-up lifts; a release drops into a free room or back home, swaps on a swap, and is silent
// on a merge (the merge has its own cue, raised when the new group exists).
SoundCue DragCue(bool wasHeld, bool held, MergeStatus lastStatus);

enum class MusicTrack { None, Merge, Battle };
// The merge phase (the tutorial's steps included) has the merge music; from the preview of the
// red castle to the last volley the battle music; before a level is ready and once the battle is
// over (the result jingle plays) there is none.
MusicTrack MusicFor(LevelState state);

// The music's volume: the preset's volume times the stored music volume times the global sound
// volume, so the sound switch silences the music too. Each factor is clamped to 0..1.
float MusicVolume(float presetVolume, float musicVolume, float soundVolume);

}  // namespace game
