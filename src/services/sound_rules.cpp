/*
 * Derives a preset's name from its path and bounds the global volume.
 */
#include "services/sound_rules.h"

#include <cmath>
#include <filesystem>

namespace game {

std::string SoundPresetName(const std::string& presetPath) { return std::filesystem::path(presetPath).stem().string(); }

float ClampSoundVolume(float value) {
    // NaN fails both comparisons below and would be returned unchanged.
    if (std::isnan(value)) return 0;
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}

}  // namespace game
