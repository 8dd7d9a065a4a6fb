/*
 * Plays sounds named by content path: a player asks the shared Library for a clip, which resolves
 * the path under the content root, decodes the file through Audio and returns the clip for the
 * player's voice. Players reach the library by a weak reference, so one that outlives it keeps its
 * voice and current clip but gets null for a new one. A path that fails once stays failed for the
 * life of the library.
 */
#include "engine/platform/content_audio.h"

#include "engine/content/media_files.h"
#include "engine/core/log.h"

#include <set>

namespace engine {

struct ContentAudio::Library {
    std::unique_ptr<Audio> audio;
    std::filesystem::path root;
    std::set<std::string> failed;

    // Only failures are remembered here, which limits the warning to one per path; successes come
    // from the cache in Audio, so two content paths that resolve to one file share a clip.
    std::shared_ptr<const AudioClip> Clip(const std::string& contentPath) {
        if (failed.count(contentPath)) return nullptr;
        std::filesystem::path file;
        std::string why;
        if (auto bad = ResolveMediaFile(root, contentPath, MediaKind::Sound, file)) {
            why = *bad;
        } else {
            Audio::LoadedClip loaded = audio->LoadClip(file);
            if (loaded.clip) return loaded.clip;
            why = loaded.status.error;
        }
        failed.insert(contentPath);
        Log::Warn("audio: sound '" + contentPath + "' plays silently: " + why);
        return nullptr;
    }
};

namespace {

class ContentPlayer : public AudioOutput::Player {
public:
    ContentPlayer(std::weak_ptr<ContentAudio::Library> library, std::unique_ptr<AudioVoice> voice)
        : library_(std::move(library)), voice_(std::move(voice)) {}

    bool SetClip(const std::string& contentPath) override {
        auto lib = library_.lock();
        auto clip = lib ? lib->Clip(contentPath) : nullptr;
        // A null clip is passed on too: it stops the voice and drops the old clip, so a failed
        // change does not leave the previous sound playing.
        voice_->SetClip(clip);
        return clip != nullptr;
    }
    void SetVolume(float volume) override { voice_->SetVolume(volume); }
    void SetPitch(float pitch) override { voice_->SetPitch(pitch); }
    void SetLoop(bool loop) override { voice_->SetLoop(loop); }
    void Play() override { voice_->Play(); }
    void Stop() override { voice_->Stop(); }
    bool IsPlaying() const override { return voice_->IsPlaying(); }

private:
    std::weak_ptr<ContentAudio::Library> library_;
    std::unique_ptr<AudioVoice> voice_;  // keeps the device alive on its own
};

}  // namespace

std::unique_ptr<ContentAudio> ContentAudio::Open(const std::filesystem::path& contentRoot, Audio::Options options) {
    std::unique_ptr<ContentAudio> a(new ContentAudio());
    a->library_ = std::make_shared<Library>();
    Library& lib = *a->library_;
    lib.audio = Audio::Open(options);
    std::error_code ec;
    lib.root = std::filesystem::weakly_canonical(contentRoot, ec);
    if (ec) lib.root = contentRoot;
    // A device that fails to open is reported by Audio::Open, so that case logs nothing here.
    if (options.silent) Log::Info("audio: silent output; sound files are decoded, nothing is heard");
    else if (!lib.audio->silent()) Log::Info("audio: playing on " + lib.audio->deviceName());
    return a;
}

bool ContentAudio::silent() const { return library_->audio->silent(); }
std::string ContentAudio::deviceName() const { return library_->audio->deviceName(); }

std::unique_ptr<AudioOutput::Player> ContentAudio::CreatePlayer() {
    return std::make_unique<ContentPlayer>(library_, library_->audio->CreateVoice());
}

std::shared_ptr<const AudioClip> ContentAudio::Clip(const std::string& contentPath) {
    return library_->Clip(contentPath);
}

}  // namespace engine
