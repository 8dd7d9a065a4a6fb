/*
 * Pure decisions behind the sound cues and the music: each function works from its arguments
 * alone, so callers keep any state, such as the previous frame's drag.
 */
#include "services/sound_cue_rules.h"

#include "army/merge_system.h"
#include "combat/weapons_system.h"
#include "levels/levels_system.h"
#include "services/sound_rules.h"

namespace game {

SoundPresetPtr PresetForCue(const std::vector<SoundCuePreset>& cues, SoundCue cue) {
    if (cue == SoundCue::None) return nullptr;
    // The first match wins even if its preset is empty; later duplicates are not tried.
    for (const SoundCuePreset& c : cues)
        if (c.Cue == cue) return c.Preset;
    return nullptr;
}

SoundCue FireCue(WeaponType type) { return type == WeaponType::Building ? SoundCue::BoltRelease : SoundCue::BowRelease; }

SoundCue MoneyCue(float delta) {
    if (delta < 0) return SoundCue::Buy;
    if (delta > 0) return SoundCue::Coin;
    return SoundCue::None;
}

SoundCue DragCue(bool wasHeld, bool held, MergeStatus lastStatus) {
    if (!wasHeld && held) return SoundCue::Lift;
    // Past this line the group was held and is now let go, so just a release reaches the switch.
    if (!wasHeld || held) return SoundCue::None;
    switch (lastStatus) {
        case MergeStatus::Change: return SoundCue::Swap;
        case MergeStatus::Merge: return SoundCue::None;
        case MergeStatus::Move:
        case MergeStatus::None:
        // These break out to Drop, as would a status not listed here.
        case MergeStatus::Error: break;
    }
    return SoundCue::Drop;
}

MusicTrack MusicFor(LevelState state) {
    switch (state) {
        case LevelState::BlueMerge:
        case LevelState::TutorStep1:
        case LevelState::TutorStep2: return MusicTrack::Merge;
        // States outside the merge phase are left to BattleUnderWay, shared with the level rules.
        default: return BattleUnderWay(state) ? MusicTrack::Battle : MusicTrack::None;
    }
}

float MusicVolume(float presetVolume, float musicVolume, float soundVolume) {
    // Clamping each factor before multiplying stops one from making up for another: 2, 0.5 and 0.5
    // give 0.25, not 0.5.
    return ClampSoundVolume(presetVolume) * ClampSoundVolume(musicVolume) * ClampSoundVolume(soundVolume);
}

}  // namespace game
