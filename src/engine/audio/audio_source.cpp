/*
 * Plays sounds for game objects through the installed output, which is one global pointer that may
 * be null. Each source asks for its own player at the first Play that finds an output and then
 * keeps it. The fields hold the settings; the setters copy them into an existing player, and Play
 * pushes them all again.
 */
#include "engine/audio/audio_source.h"
#include "engine/core/json.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {
AudioOutput* g_output = nullptr;
}  // namespace

AudioOutput* AudioOutput::Current() { return g_output; }
void AudioOutput::SetCurrent(AudioOutput* output) { g_output = output; }

// The player and playing state are left out, so a copy asks for its own player at its first Play.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), volume(o.volume), pitch(o.pitch), loop(o.loop) {}

bool AudioSource::EnsurePlayer() {
    if (player_) return true;
    AudioOutput* out = AudioOutput::Current();
    if (!out) {
        static bool logged = false;
        if (!logged) {
            logged = true;
            Log::Info("audio: no audio output is installed; sources play silently");
        }
        return false;
    }
    player_ = out->CreatePlayer();
    playerClip_.clear();
    playerClipOk_ = false;
    return player_ != nullptr;
}

void AudioSource::SetClip(const std::string& path) {
    Stop();
    clip = path;
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (player_) player_->SetVolume(volume);
}

void AudioSource::SetPitch(float p) {
    pitch = p;
    if (player_) player_->SetPitch(pitch);
}

void AudioSource::SetLoop(bool on) {
    loop = on;
    if (player_) player_->SetLoop(loop);
}

void AudioSource::Play() {
    if (clip.empty()) return;
    playing_ = true;
    if (!EnsurePlayer()) return;
    // A clip that loaded is not handed over again; one that failed is tried again at each Play,
    // even with the path unchanged.
    if (playerClip_ != clip || !playerClipOk_) {
        playerClip_ = clip;
        playerClipOk_ = player_->SetClip(clip);
    }
    player_->SetVolume(volume);
    player_->SetPitch(pitch);
    player_->SetLoop(loop);
    player_->Play();
}

void AudioSource::Stop() {
    playing_ = false;
    if (player_) player_->Stop();
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    return player_ ? player_->IsPlaying() : true;
}

bool AudioSource::PseudoField(const std::string& name, Json& out) const {
    if (name != "isPlaying") return false;
    out = isPlaying();
    return true;
}

}  // namespace engine
