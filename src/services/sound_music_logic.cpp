/*
 * Compares the track wanted by the level's state with the last one acted on, once a frame, and
 * acts only on a difference. A change stops the playing track, hands the channel its new preset,
 * requests the play and then sets the music's own volume. Global volume changes reach the same
 * volume step between track changes.
 */
#include "services/sound_music_logic.h"

#include "core/tools.h"
#include "levels/levels_system.h"
#include "services/sound_cue_rules.h"
#include "services/sound_rules.h"
#include "services/sound_trace.h"

namespace game {

namespace {
LevelState CurrentState() {
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    return level ? level->State.get() : LevelState::None;
}

SoundPresetPtr TrackPreset(MusicTrack track) {
    const SoundSettings& s = SoundSystem::Settings();
    switch (track) {
        case MusicTrack::Merge: return s.MergeMusic;
        case MusicTrack::Battle: return s.BattleMusic;
        case MusicTrack::None: break;
    }
    return nullptr;
}
}  // namespace

void SoundMusicLogic::Awake() {
    // The value as raised, clamped as the sound feature clamps it: the order of the subscribers
    // on SoundValue does not matter.
    SoundSystem::Events().SoundValue += [this](float v) { ApplyVolume(ClampSoundVolume(v)); };
}

SoundObject* SoundMusicLogic::EnsureChannel() {
    if (SoundObject* c = _channel.get()) return c;
    SoundObject* c = Tools::AddObject<SoundObject>(SoundSystem::Node());
    if (!c) return nullptr;
    c->gameObject().name = "Music";
    // This channel is not added to SoundData.sounds, so PlaySoundPreset never picks it, even for
    // the same preset.
    c->audioSource.Reset(c->gameObject().AddComponent<engine::AudioSource>());
    _channel.Reset(c);
    return c;
}

void SoundMusicLogic::ApplyVolume(float soundVolume) {
    SoundObject* c = _channel.get();
    engine::AudioSource* source = c ? c->audioSource.get() : nullptr;
    if (!source || !c->Preset || !source->isPlaying()) return;
    source->SetVolume(MusicVolume(c->Preset->Volume, SoundSystem::Data().CurrentMusicVolume, soundVolume));
    TraceSound(SoundPresetName(c->Preset->assetPath), "volume", source->volume);
}

void SoundMusicLogic::LateUpdate() {
    const MusicTrack want = MusicFor(CurrentState());
    if (want == _track) return;
    // Stored before the early returns below: a track without a preset is not tried again until the
    // state asks for a different one.
    _track = want;
    SoundEvents& ev = SoundSystem::Events();
    // The stop comes before Preset is replaced, so that its trace line names the old track.
    if (SoundObject* playing = _channel.get(); playing && playing->audioSource && playing->audioSource->isPlaying())
        ev.StopSound.Raise(playing);
    const SoundPresetPtr preset = TrackPreset(want);
    if (!preset) return;
    SoundObject* c = EnsureChannel();
    if (!c) return;
    c->Preset = preset;
    ev.PlaySound.Raise(c, preset);  // the preset loops: a content rule of the music presets
    // PlaySound applies only the preset and global volumes; this brings in the music volume.
    ApplyVolume(SoundSystem::Data().CurrentSoundVolume);
}

}  // namespace game
