// OpenAL Soft + libsndfile backend of Audio.
#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/audio.h"

namespace engine {

// Owns the device and its context. Audio, each clip and each voice hold it through a shared_ptr,
// so the context outlives the buffers and sources that must be deleted in it, whatever order the
// owners go in.
class AudioBackend {
public:
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;

    // A null context is what makes a backend silent, so Open must leave context null on every path
    // that ends without sound.
    bool silent() const { return context == nullptr; }
    // Several Audio objects may exist (tests); OpenAL has one current context per process.
    void MakeCurrent() const {
        if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
    // OpenAL wants the context out of use before it is destroyed, and destroyed before its device
    // closes. Another backend's current context is left alone.
    ~AudioBackend() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

namespace {

// Seconds on the steady clock, so that a change of the wall clock cannot cut short or stretch a
// silent sound.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void LogSilentOnce(const std::string& why) {
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true)) Log::Warn("audio: " + why + "; sound is off (silent backend)");
}

// OpenAL needs a positive pitch; its upper limit is an implementation detail, so stay modest.
constexpr float kMinPitch = 0.01f, kMaxPitch = 10.0f;

}  // namespace

// ---- Audio ----

std::unique_ptr<Audio> Audio::Open(Options options) {
    auto backend = std::make_shared<AudioBackend>();
    if (options.silent) {
        backend->name = "silent";
        return std::unique_ptr<Audio>(new Audio(backend));
    }
    backend->device = alcOpenDevice(nullptr);
    if (!backend->device) {
        LogSilentOnce("no audio device opens");
        backend->name = "silent";
        return std::unique_ptr<Audio>(new Audio(backend));
    }
    backend->context = alcCreateContext(backend->device, nullptr);
    // Both failures end in the same state as no device: the pointers are reset after freeing, so
    // silent() reads true and ~AudioBackend frees nothing twice.
    if (!backend->context || alcMakeContextCurrent(backend->context) != ALC_TRUE) {
        LogSilentOnce("cannot create an audio context on the default device");
        if (backend->context) alcDestroyContext(backend->context);
        backend->context = nullptr;
        alcCloseDevice(backend->device);
        backend->device = nullptr;
        backend->name = "silent";
        return std::unique_ptr<Audio>(new Audio(backend));
    }
    const ALCchar* n = alcGetString(backend->device, ALC_DEVICE_SPECIFIER);
    backend->name = n ? n : "default";
    return std::unique_ptr<Audio>(new Audio(backend));
}

Audio::~Audio() {
    // Cached clips let go of the backend here; sources still alive keep it until they go.
    clips_.clear();
}

bool Audio::silent() const { return backend_->silent(); }
std::string Audio::deviceName() const { return backend_->name; }

Audio::LoadedClip Audio::LoadClip(const std::filesystem::path& path) {
    // Normalizing is textual, so a/./b/../c.wav and a/c.wav share one cache entry, while a
    // symbolic link to the file gets its own.
    const std::string key = path.lexically_normal().string();
    if (auto it = clips_.find(key); it != clips_.end()) return {it->second, Status::Ok()};

    SF_INFO info{};
    SNDFILE* file = sf_open(key.c_str(), SFM_READ, &info);
    if (!file) return {nullptr, Status::Error("audio clip " + key + ": " + sf_strerror(nullptr))};
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        sf_close(file);
        return {nullptr, Status::Error("audio clip " + key + ": no audio in the file")};
    }
    // Decode all of it now: a clip that fails halfway should fail at load, not while playing.
    std::vector<short> samples(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t got = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    if (got != info.frames)
        return {nullptr, Status::Error("audio clip " + key + ": read " + std::to_string(got) + " of " +
                                       std::to_string(info.frames) + " frames")};

    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->backend_ = backend_;
    clip->path_ = key;
    clip->frames_ = info.frames;
    clip->channels_ = info.channels;
    clip->sampleRate_ = info.samplerate;

    if (!backend_->silent()) {
        // OpenAL plays mono or stereo; more channels are mixed down to mono.
        ALenum format = info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        if (info.channels > 2) {
            std::vector<short> mono(static_cast<size_t>(info.frames));
            for (sf_count_t f = 0; f < info.frames; ++f) {
                // Averages one frame: six channels holding 600, 600, 0, 0, 0, 0 sum to 1200 and
                // give 200. The sum needs the wider type, since adding shorts can pass 32767,
                // while the average is back in range.
                long sum = 0;
                for (int c = 0; c < info.channels; ++c) sum += samples[f * info.channels + c];
                mono[f] = static_cast<short>(sum / info.channels);
            }
            samples.swap(mono);
        }
        backend_->MakeCurrent();
        // OpenAL keeps the first error until it is read; clearing it here makes the check below
        // speak for these calls only.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(short)),
                     info.samplerate);
        if (ALenum err = alGetError(); err != AL_NO_ERROR) {
            // buffer_ is not set yet, so the clip's destructor would not delete this buffer.
            if (buffer) alDeleteBuffers(1, &buffer);
            return {nullptr, Status::Error("audio clip " + key + ": the device refused the data (OpenAL error " +
                                           std::to_string(err) + ")")};
        }
        clip->buffer_ = buffer;
    }
    clips_.emplace(key, clip);
    return {clip, Status::Ok()};
}

std::unique_ptr<AudioVoice> Audio::CreateVoice() {
    return std::unique_ptr<AudioVoice>(new AudioVoice(backend_));
}

// ---- AudioClip ----

AudioClip::~AudioClip() {
    // backend_ is released after this body, so the context still exists when the buffer is
    // deleted.
    if (buffer_ && backend_ && !backend_->silent()) {
        backend_->MakeCurrent();
        alDeleteBuffers(1, &buffer_);
    }
}

// ---- AudioVoice ----

AudioVoice::AudioVoice(std::shared_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // source_ stays 0 here, and the methods below then skip the device calls and rely on the
    // startedAt_ clock instead.
    if (backend_->silent()) return;
    backend_->MakeCurrent();
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
        // Out of device voices: this source stays silent but keeps its state.
        source_ = 0;
        Log::Warn("audio: no more device sources; a source plays silently");
    }
}

AudioVoice::~AudioVoice() {
    if (source_) {
        backend_->MakeCurrent();
        alSourceStop(source_);
        // A buffer attached to a source cannot be deleted. Detaching it here lets clip_, released
        // after this body, free its buffer if this voice was the last owner.
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
    }
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    // OpenAL refuses a new buffer on a playing or paused source, so the stop must come first.
    Stop();
    clip_ = std::move(clip);
    if (source_) {
        backend_->MakeCurrent();
        alSourcei(source_, AL_BUFFER, clip_ ? static_cast<ALint>(clip_->buffer_) : 0);
    }
}

void AudioVoice::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::fmin(std::fmax(volume, 0.0f), 1.0f);
    if (source_) {
        backend_->MakeCurrent();
        alSourcef(source_, AL_GAIN, volume_);
    }
}

// pitch_ keeps what the caller asked for and only this result is limited, so SetPitch(-2) leaves
// pitch() at -2 but plays at 0.01, and 50 plays at 10.
float AudioVoice::EffectivePitch() const {
    if (std::isnan(pitch_) || pitch_ < kMinPitch) return kMinPitch;
    return std::fmin(pitch_, kMaxPitch);
}

void AudioVoice::SetPitch(float pitch) {
    // The silent clock measures from the start of the sound at one rate; a change while playing
    // restarts that measurement from the remaining part.
    if (startedAt_ >= 0 && clip_) {
        const double now = Now();
        // Must be taken before pitch_ changes. Say a 10 s clip has run for 2 s at pitch 1: played
        // is 2. With pitch 2 the start moves to now - 1, so t seconds later IsPlaying() reckons (1
        // + t) * 2 and ends at t = 4, which is the 8 s left at double rate.
        const double played = (now - startedAt_) * EffectivePitch();
        pitch_ = pitch;
        startedAt_ = now - played / EffectivePitch();
    } else {
        pitch_ = pitch;
    }
    if (source_) {
        backend_->MakeCurrent();
        alSourcef(source_, AL_PITCH, EffectivePitch());
    }
}

void AudioVoice::SetLoop(bool loop) {
    loop_ = loop;
    if (source_) {
        backend_->MakeCurrent();
        alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void AudioVoice::Play() {
    if (!clip_) return;
    startedAt_ = Now();
    if (source_) {
        backend_->MakeCurrent();
        // On a playing source this restarts from the beginning.
        alSourcePlay(source_);
    }
}

void AudioVoice::Stop() {
    startedAt_ = -1;
    if (source_) {
        backend_->MakeCurrent();
        alSourceStop(source_);
    }
}

bool AudioVoice::IsPlaying() const {
    if (!clip_) return false;
    if (source_) {
        backend_->MakeCurrent();
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    // Without a source the state is worked out on demand: nothing resets startedAt_ at the clip's
    // end, the last comparison just turns false.
    if (startedAt_ < 0) return false;
    if (loop_) return true;
    return (Now() - startedAt_) * EffectivePitch() < clip_->duration();
}

}  // namespace engine
