/*
 * Turns the requests raised on the sound system's events into calls on audio sources. A request
 * names either a channel or only a preset; for a preset alone, its channel is looked up in the
 * shared sound data and built there on first use. Starting a preset sets its volume and draws a
 * new pitch before the source plays. Requests that reach a source leave a trace line.
 */
#include "services/sound_logic.h"

#include "core/tools.h"
#include "engine/core/random.h"
#include "services/sound_rules.h"
#include "services/sound_trace.h"

namespace game {

namespace {
// A channel is named after its preset ("presets/sound/Click.json" -> "Click").
std::string ChannelName(const std::string& presetPath) {
    const std::string stem = SoundPresetName(presetPath);
    return stem.empty() ? std::string(SoundObject::kTypeName) : stem;
}

// What a trace line calls a channel: its preset, else its scene object.
std::string TracedName(const SoundObject& sound) {
    return sound.Preset ? ChannelName(sound.Preset->assetPath) : sound.gameObject().name;
}
}  // namespace

void SoundLogic::Awake() {
    SoundEvents& ev = SoundSystem::Events();
    ev.SoundValue += [this](float v) { SoundValue(v); };
    ev.PlaySound += [this](SoundObject* s, SoundPresetPtr p) { PlaySound(s, p); };
    ev.PlaySoundPreset += [this](SoundPresetPtr p) { PlaySoundPreset(p); };
    ev.PlaySoundLoop += [this](SoundObject* s) { PlaySoundLoop(s); };
    ev.StopSound += [this](SoundObject* s) { StopSound(s); };
    ev.StopSoundPreset += [this](SoundPresetPtr p) { StopSoundPreset(p); };
}

float SoundLogic::RandomPitch(const SoundPreset& preset) {
    // Min and max are offsets from Pitch: 1 with -0.1 and 0.2 draws between 0.9 and 1.2.
    const PitchRange r = RandomPitchRange(preset.Pitch, preset.RandomPitchMin, preset.RandomPitchMax);
    // A sound's pitch never changes what happens in a battle: the cosmetic stream.
    return engine::Random::Cosmetic().Range(r.min, r.max);
}

// Matches by asset identity, not by name: two presets with the same file name in different folders
// get separate channels.
SoundObject* SoundLogic::ChannelOf(const SoundPreset* preset) {
    for (const auto& s : SoundSystem::Data().sounds)
        if (SoundObject* o = s.get(); o && o->Preset.get() == preset) return o;
    return nullptr;
}

void SoundLogic::SoundValue(float value) { SoundSystem::Data().CurrentSoundVolume = ClampSoundVolume(value); }

void SoundLogic::PlaySound(SoundObject* sound, const SoundPresetPtr& preset) {
    if (!sound || !preset) return;
    engine::AudioSource* source = sound->audioSource.get();
    if (!source) return;
    // Everything is written again because the channel may have played another preset before. The
    // channel's own Preset field is not changed here, and StopSound's trace name comes from it, so
    // a caller switching presets sets it too.
    source->SetClip(preset->Clip);
    // Preset volume 0.8 at global volume 0.5 gives 0.4; at 0 the source still plays, silently.
    source->SetVolume(EffectiveSoundVolume(preset->Volume, SoundSystem::Data().CurrentSoundVolume));
    source->SetLoop(preset->Loop);
    source->SetPitch(RandomPitch(*preset));
    source->Play();
    TraceSound(ChannelName(preset->assetPath), "play", source->volume);
}

void SoundLogic::PlaySoundPreset(const SoundPresetPtr& preset) {
    if (!preset) return;
    SoundObject* channel = ChannelOf(preset.get());
    if (!channel) {
        channel = Tools::AddObject<SoundObject>(SoundSystem::Node());
        if (!channel) return;
        channel->gameObject().name = ChannelName(preset->assetPath);
        channel->Preset = preset;
        engine::AudioSource* source = channel->gameObject().AddComponent<engine::AudioSource>();
        channel->audioSource.Reset(source);
        // Clip and loop are set once, as the channel belongs to this preset; pitch and volume are
        // set below for each play.
        source->SetClip(preset->Clip);
        source->SetLoop(preset->Loop);
        // Without this entry ChannelOf would not find the channel, and each play would create
        // another object.
        SoundSystem::Data().sounds.emplace_back(channel);
    }
    engine::AudioSource* source = channel->audioSource.get();
    if (!source) return;
    source->SetPitch(RandomPitch(*preset));
    source->SetVolume(EffectiveSoundVolume(preset->Volume, SoundSystem::Data().CurrentSoundVolume));
    source->Play();
    TraceSound(channel->gameObject().name, "play", source->volume);
}

void SoundLogic::PlaySoundLoop(SoundObject* sound) {
    engine::AudioSource* source = sound ? sound->audioSource.get() : nullptr;
    if (!source) return;
    // Clip, volume and pitch stay as last set on the source.
    source->SetLoop(true);
    source->Play();
    TraceSound(TracedName(*sound), "loop", source->volume);
}

void SoundLogic::StopSound(SoundObject* sound) {
    engine::AudioSource* source = sound ? sound->audioSource.get() : nullptr;
    if (!source) return;
    source->Stop();
    TraceSoundStop(TracedName(*sound));
}

void SoundLogic::StopSoundPreset(const SoundPresetPtr& preset) {
    if (!preset) return;
    if (SoundObject* channel = ChannelOf(preset.get()))
        if (engine::AudioSource* source = channel->audioSource.get()) {
            source->Stop();
            TraceSoundStop(channel->gameObject().name);
        }
}

}  // namespace game
