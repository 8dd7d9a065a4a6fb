/*
 * Walks the cue table once, remembering the cues met so far, then looks at the two music presets.
 * Problems go to the error sink with the path of the field concerned, such as /Cues/2/Preset, and
 * the walk goes on, so one run reports them all.
 */
#include "services/sound_settings_check.h"

#include <boost/describe/enum_to_string.hpp>
#include <set>
#include <string>

#include "engine/content/errors.h"
#include "services/sound_system.h"

namespace game {

namespace {
void MusicLoops(const SoundPresetPtr& music, const char* field, engine::ErrorSink& errors) {
    if (!music || music->Loop) return;
    errors.Error(std::string("/") + field, std::string(field) + " " + music->assetPath +
                                               " does not loop: set its Loop to true, or the music stops "
                                               "after one play");
}
}  // namespace

void ValidateSoundSettings(const SoundSettings& s, engine::ErrorSink& errors) {
    std::set<SoundCue> seen;
    for (size_t i = 0; i < s.Cues.size(); ++i) {
        const SoundCuePreset& c = s.Cues[i];
        const std::string at = "/Cues/" + std::to_string(i);
        const char* name = boost::describe::enum_to_string(c.Cue, "(unknown)");
        if (c.Cue == SoundCue::None)
            errors.Error(at + "/Cue", "the entry names no cue: give a cue's number (1 Button, 2 Buy, 3 Lift, ... as SoundCue lists them)");
        else if (!seen.insert(c.Cue).second)
            errors.Error(at + "/Cue", std::string("the cue ") + name +
                                          " is listed again; only its first entry plays: remove one of them");
        // Tested apart from the cue, so one entry can yield two errors.
        if (!c.Preset)
            errors.Error(at + "/Preset", std::string("the cue ") + name +
                                             " has no preset: give a sound preset (\"presets/sound/Click.json\")");
    }
    MusicLoops(s.MergeMusic, "MergeMusic", errors);
    MusicLoops(s.BattleMusic, "BattleMusic", errors);
}

}  // namespace game
