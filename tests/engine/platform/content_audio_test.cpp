// The app's audio output: AudioSource components playing the sound files of a content pack,
// silently (headless) and on the OpenAL device (ALSOFT_DRIVERS=null plays into nothing).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/world.h"
#include "engine/platform/content_audio.h"

namespace fs = std::filesystem;
using namespace engine;

class ContentAudioTest : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }
};

TEST_P(ContentAudioTest, TheGamesSoundsPlayFromTheContentPackAndBadClipsStaySilent) {
    auto audio = ContentAudio::Open(KF_CONTENT_DIR, {.silent = GetParam()});
    AudioOutput::Scope installed(*audio);
    // Every sound the pack ships decodes and has a length.
    int clips = 0;
    for (const auto& e : fs::directory_iterator(fs::path(KF_CONTENT_DIR) / "sounds")) {
        const std::string path = "sounds/" + e.path().filename().string();
        auto clip = audio->Clip(path);
        ASSERT_TRUE(clip) << path;
        EXPECT_GT(clip->duration(), 0.01) << path;
        ++clips;
    }
    EXPECT_GE(clips, 17);

    World world;
    auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = "sounds/click.wav";
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    for (const char* bad : {"sounds/none.wav", "../sounds/click.wav", "sounds/click.json", "settings/Sound.json"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(audio->Clip(bad));
        s->SetClip(bad);
        s->Play();  // never fails; nothing is heard
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST(ContentAudio, PlayersOutliveTheirOutput) {
    World world;
    auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    {
        auto audio = ContentAudio::Open(KF_CONTENT_DIR, {.silent = true});
        AudioOutput::Scope installed(*audio);
        s->clip = "sounds/music_merge.wav";
        s->loop = true;
        s->Play();
        EXPECT_TRUE(s->isPlaying());
    }
    s->SetClip("sounds/coin.wav");
    s->Play();  // the output is gone: silent, no crash
    s->Stop();
}

INSTANTIATE_TEST_SUITE_P(Backends, ContentAudioTest, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "Silent" : "Device"; });
