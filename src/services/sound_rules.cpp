/*
 * Clamps a volume; NaN needs its own test because it fails both comparisons.
 */
#include "services/sound_rules.h"

#include <cmath>

namespace game {

float ClampSoundVolume(float value) {
    if (std::isnan(value)) return 0;
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}

}  // namespace game
