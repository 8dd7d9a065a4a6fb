// Audio sources on both backends: the OpenAL device (ALSOFT_DRIVERS=null gives a device that
// plays in real time into nothing) and the silent backend used when no device opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "engine/platform/audio.h"

namespace fs = std::filesystem;
using engine::Audio;

namespace {

// A 16-bit PCM WAV file written byte by byte, so the test does not share the decoder's code.
void WriteWav(const fs::path& path, double seconds, int rate = 22050, int channels = 1) {
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * channels * 2;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.put(char(v)), f.put(char(v >> 8)), f.put(char(v >> 16)), f.put(char(v >> 24)); };
    auto u16 = [&](uint16_t v) { f.put(char(v)), f.put(char(v >> 8)); };
    f << "RIFF";
    u32(36 + dataBytes);
    f << "WAVEfmt ";
    u32(16), u16(1), u16(static_cast<uint16_t>(channels)), u32(rate), u32(rate * channels * 2);
    u16(static_cast<uint16_t>(channels * 2)), u16(16);
    f << "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
}

bool EventuallyStops(const engine::AudioVoice& s, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (s.IsPlaying()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Whether the voice plays without a break for `span` (a few lengths of a short clip).
bool PlaysThroughout(const engine::AudioVoice& s, std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end)
        if (!s.IsPlaying()) return false;
    return true;
}

class AudioBackends : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kf_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        WriteWav(dir_ / "blip.wav", 0.15);
        WriteWav(dir_ / "stereo.wav", 0.05, 44100, 2);
        WriteWav(dir_ / "tick.wav", 0.01);
        audio_ = Audio::Open({.silent = GetParam()});
        if (GetParam()) {
            ASSERT_TRUE(audio_->silent());
        }
    }
    void TearDown() override {
        audio_.reset();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::unique_ptr<Audio> audio_;
};

TEST_P(AudioBackends, ClipsLoadOnceWithTheirLength) {
    auto a = audio_->LoadClip(dir_ / "blip.wav");
    ASSERT_TRUE(a.status.ok) << a.status.error;
    EXPECT_NEAR(a.clip->duration(), 0.15, 1e-3);
    EXPECT_EQ(a.clip->channels(), 1);
    EXPECT_EQ(a.clip->sampleRate(), 22050);
    auto again = audio_->LoadClip(dir_ / "." / "blip.wav");
    EXPECT_EQ(again.clip, a.clip);
    auto stereo = audio_->LoadClip(dir_ / "stereo.wav");
    ASSERT_TRUE(stereo.status.ok) << stereo.status.error;
    EXPECT_EQ(stereo.clip->channels(), 2);
    EXPECT_EQ(audio_->cachedClipCount(), 2u);
}

TEST_P(AudioBackends, FilesThatAreNotSoundAreErrorsNamingThem) {
    { std::ofstream(dir_ / "notes.wav") << "this is not a sound file"; }
    for (const char* name : {"missing.wav", "notes.wav"}) {
        auto r = audio_->LoadClip(dir_ / name);
        EXPECT_FALSE(r.status.ok);
        EXPECT_EQ(r.clip, nullptr);
        EXPECT_NE(r.status.error.find(name), std::string::npos) << r.status.error;
    }
    EXPECT_EQ(audio_->cachedClipCount(), 0u);
}

TEST_P(AudioBackends, ASourcePlaysItsClipToTheEndOrUntilStopped) {
    auto clip = audio_->LoadClip(dir_ / "blip.wav").clip;
    ASSERT_NE(clip, nullptr);
    auto s = audio_->CreateVoice();
    s->Play();  // no clip yet: nothing happens
    EXPECT_FALSE(s->IsPlaying());

    s->SetClip(clip);
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_TRUE(EventuallyStops(*s, std::chrono::seconds(5)));

    // Looping keeps going past the clip's length until stopped: five lengths of a 10 ms clip.
    s->SetClip(audio_->LoadClip(dir_ / "tick.wav").clip);
    s->SetLoop(true);
    s->Play();
    EXPECT_TRUE(PlaysThroughout(*s, std::chrono::milliseconds(50)));
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());

    // Playing again restarts; a new clip stops what was playing.
    s->SetClip(clip);
    s->Play();
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    s->SetClip(audio_->LoadClip(dir_ / "stereo.wav").clip);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_P(AudioBackends, VolumeAndPitchKeepSaneValues) {
    auto s = audio_->CreateVoice();
    const std::pair<float, float> volumes[] = {{0.25f, 0.25f}, {1.7f, 1.0f}, {-0.5f, 0.0f}, {NAN, 0.0f}};
    for (auto [in, out] : volumes) {
        s->SetVolume(in);
        EXPECT_EQ(s->volume(), out) << in;
    }
    // A higher pitch plays the clip faster: at 8x a 1 s clip ends after about 0.125 s, long
    // before the second it lasts at pitch 1.
    WriteWav(dir_ / "second.wav", 1.0);
    s->SetClip(audio_->LoadClip(dir_ / "second.wav").clip);
    s->SetPitch(8);
    EXPECT_EQ(s->pitch(), 8);
    const auto started = std::chrono::steady_clock::now();
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_TRUE(EventuallyStops(*s, std::chrono::seconds(5)));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    s->SetPitch(0);  // no rate at all is not allowed to stall or break the source
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
}

TEST_P(AudioBackends, SourcesAndClipsMayOutliveTheirAudio) {
    auto clip = audio_->LoadClip(dir_ / "blip.wav").clip;
    auto s = audio_->CreateVoice();
    s->SetClip(clip);
    s->SetLoop(true);
    s->Play();
    audio_.reset();
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    s.reset();
    EXPECT_NEAR(clip->duration(), 0.15, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioBackends, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Silent" : "Device"; });

}  // namespace
