// The app's audio output: AudioSource components play the sound files of a content pack through
// Audio (OpenAL Soft + libsndfile). Never fails: without a device, or when asked to be silent
// (headless runs), clips are still decoded, so a broken file is logged, and nothing is heard.
//
//   auto audio = engine::ContentAudio::Open(app.content().root(), {.silent = headless});
//   engine::AudioOutput::Scope installed(*audio);
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/platform/audio.h"

namespace engine {

class ContentAudio : public AudioOutput {
public:
    static std::unique_ptr<ContentAudio> Open(const std::filesystem::path& contentRoot, Audio::Options options = {});

    std::unique_ptr<Player> CreatePlayer() override;
    bool silent() const;
    std::string deviceName() const;
    // The clip at a content path, decoded once; null when it cannot be (logged once per path).
    std::shared_ptr<const AudioClip> Clip(const std::string& contentPath);

    // The decoded clips and the device; players keep a weak reference, so they may outlive the
    // output (they then play nothing new).
    struct Library;

private:
    ContentAudio() = default;

    std::shared_ptr<Library> library_;
};

}  // namespace engine
