// Sound playback for game code: an AudioSource component plays a sound file of the content pack
// (its `clip`) with a volume, a pitch and a loop flag, through the audio output the app
// installs. Without an output (tests, tools) a source keeps its settings and its playing state
// and sounds nothing; that is logged once.
#pragma once

#include <memory>
#include <string>

#include "engine/core/reflect.h"

namespace engine {

// What makes sources heard. The app installs one for its life (the desktop's: OpenAL Soft,
// silent when no device opens); a test installs a fake with a Scope.
class AudioOutput {
public:
    // One playing voice of a source.
    class Player {
    public:
        virtual ~Player() = default;
        // Takes the clip at a content path (stopping what plays). False when it cannot be played
        // (malformed path, missing or unreadable file): the player stays silent until another
        // clip; the output logs why once per clip.
        virtual bool SetClip(const std::string& contentPath) = 0;
        virtual void SetVolume(float volume) = 0;
        virtual void SetPitch(float pitch) = 0;
        virtual void SetLoop(bool loop) = 0;
        // From the clip's start; restarts a playing clip.
        virtual void Play() = 0;
        virtual void Stop() = 0;
        virtual bool IsPlaying() const = 0;
    };

    virtual ~AudioOutput() = default;
    virtual std::unique_ptr<Player> CreatePlayer() = 0;

    // Null until one is installed. The output must outlive its installation; players it made
    // may outlive it.
    static AudioOutput* Current();
    static void SetCurrent(AudioOutput* output);

    class Scope {
    public:
        explicit Scope(AudioOutput& output) : previous_(Current()) { SetCurrent(&output); }
        ~Scope() { SetCurrent(previous_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        AudioOutput* previous_;
    };
};

class AudioSource : public Component {
    KF_COMPONENT(AudioSource)
    std::string clip;   // content path of the sound ("sounds/click.wav"); empty = none
    float volume = 1;   // 0..1
    float pitch = 1;    // playback rate (1 = as recorded)
    bool loop = false;

    AudioSource() = default;
    // A copy (instantiation) has the fields and is not playing.
    AudioSource(const AudioSource& o);

    // The setters apply at once, to a playing sound too; fields written directly take effect at
    // the next Play. A new clip stops the source.
    void SetClip(const std::string& path);
    void SetVolume(float v);
    void SetPitch(float p);
    void SetLoop(bool on);
    // Plays the clip from its start (restarting it when it plays); nothing without a clip.
    void Play();
    void Stop();
    // From Play until Stop or the clip's end (without an output: until Stop).
    bool isPlaying() const;

    // A source whose object goes inactive, or that is disabled, stops.
    void OnDisable() override { Stop(); }
    bool PseudoField(const std::string& name, Json& out) const override;

private:
    bool EnsurePlayer();

    std::unique_ptr<AudioOutput::Player> player_;
    std::string playerClip_;   // the clip the player holds
    bool playerClipOk_ = false;
    bool playing_ = false;     // without an output: between Play and Stop
};
BOOST_DESCRIBE_STRUCT(AudioSource, (), (clip, volume, pitch, loop))

// Registers AudioSource by name, and its clip as a sound file content must contain.
void RegisterAudioTypes();

}  // namespace engine
