// Audio output: clips decoded from files and voices that play them (OpenAL Soft + libsndfile).
// Game code reaches it through the AudioSource component (engine/audio), served by ContentAudio.
//
// When no device opens (no sound card, ALSOFT_DRIVERS=null failing, a server that is down) the
// backend is silent: it says so once in the log, clips still load and report their length, and
// voices keep their state, so IsPlaying() reads true from Play() until Stop() or the clip's end
// (its length divided by the pitch) as if it sounded.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/services/status.h"

namespace engine {

class AudioBackend;

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }
    double duration() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    long long frames() const { return frames_; }

private:
    friend class Audio;
    friend class AudioVoice;
    AudioClip() = default;

    std::shared_ptr<AudioBackend> backend_;
    std::string path_;
    long long frames_ = 0;
    int channels_ = 0;  // of the file; playback is mono or stereo
    int sampleRate_ = 0;
    unsigned buffer_ = 0;  // device buffer; 0 in the silent backend
};

class AudioVoice {
public:
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Changing the clip stops the voice.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Volume is clamped to 0..1 (NaN reads as 0); the new value applies to a playing sound too.
    void SetVolume(float volume);
    float volume() const { return volume_; }
    // Playback rate; values at or below 0 (and NaN) play at the lowest rate the device allows.
    void SetPitch(float pitch);
    float pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool loop() const { return loop_; }

    // Starts the clip from its beginning; restarts it when it is already playing. No clip: no-op.
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    friend class Audio;
    explicit AudioVoice(std::shared_ptr<AudioBackend> backend);
    float EffectivePitch() const;

    std::shared_ptr<AudioBackend> backend_;
    std::shared_ptr<const AudioClip> clip_;
    unsigned source_ = 0;  // device source; 0 in the silent backend
    float volume_ = 1, pitch_ = 1;
    bool loop_ = false;
    // Silent backend: when the sound started, or negative when stopped.
    double startedAt_ = -1;
};

class Audio {
public:
    struct Options {
        bool silent = false;  // do not even try a device
    };
    // Never fails: without a device the backend is silent.
    static std::unique_ptr<Audio> Open(Options options);
    static std::unique_ptr<Audio> Open() { return Open(Options{}); }
    ~Audio();

    bool silent() const;
    std::string deviceName() const;

    struct LoadedClip {
        std::shared_ptr<const AudioClip> clip;  // null on failure
        Status status;
    };
    // Decodes a sound file (anything libsndfile reads: WAV, OGG, FLAC, ...) once; later loads of
    // the same path return the cached clip. A file that cannot be read is an error naming it.
    LoadedClip LoadClip(const std::filesystem::path& path);
    size_t cachedClipCount() const { return clips_.size(); }

    std::unique_ptr<AudioVoice> CreateVoice();

private:
    explicit Audio(std::shared_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

    std::shared_ptr<AudioBackend> backend_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace engine
