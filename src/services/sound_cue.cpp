/*
 * Turns a cue into a PlaySoundPreset event carrying the preset that the sound settings list for
 * it; playback itself is left to the event's subscribers.
 */
#include "services/sound_cue.h"

#include <boost/describe/enum_to_string.hpp>
#include <bitset>
#include <string>

#include "engine/core/log.h"
#include "services/sound_cue_rules.h"
#include "services/sound_system.h"

namespace game {

namespace {
// Cue values stay far below this; a value past it is refused when content is read.
constexpr size_t kCueCount = 64;
}  // namespace

void PlaySoundCue(SoundCue cue) {
    // None is a normal answer of the cue rules (no change of money, no drag), so it leaves before
    // the lookup and its warning.
    if (cue == SoundCue::None) return;
    const SoundPresetPtr preset = PresetForCue(SoundSystem::Settings().Cues, cue);
    if (!preset) {
        static std::bitset<kCueCount> told;
        // The modulo keeps the index inside the bitset, whose operator[] checks no range; a value
        // of 65 would share the mark of cue 1.
        const size_t i = static_cast<size_t>(cue) % kCueCount;
        if (!told[i]) {
            told[i] = true;
            engine::Log::Warn(std::string("sound: no sound for the cue ") +
                              boost::describe::enum_to_string(cue, "(unknown)") +
                              "; it plays nothing (add an entry to SoundSettings.Cues in settings/Sound.json)");
        }
        return;
    }
    SoundSystem::Events().PlaySoundPreset.Raise(preset);
}

}  // namespace game
