// The sound feature's rules on plain numbers.
#pragma once

#include <string>

namespace game {

// A preset's name: its file's name without the folder and ending ("presets/sound/Click.json" ->
// "Click"); empty for an empty path.
std::string SoundPresetName(const std::string& presetPath);

// The global sound volume: clamped to 0..1; NaN reads as 0 (silent rather than undefined).
float ClampSoundVolume(float value);

// A play's volume: the preset's volume times the global volume.
inline float EffectiveSoundVolume(float presetVolume, float currentVolume) { return presetVolume * currentVolume; }

// The range a play's pitch is drawn from, both ends included.
struct PitchRange {
    float min, max;
};
inline PitchRange RandomPitchRange(float pitch, float randomMin, float randomMax) {
    return {pitch + randomMin, pitch + randomMax};
}

}  // namespace game
