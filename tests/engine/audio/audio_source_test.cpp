// The AudioSource component against a recording output: what reaches the player and when.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/json.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// All but the last test install a FakeOutput, put an AudioSource on an object in a World and drive
// it through Play, its setters or the object's active state. The players this output creates write
// each command they get into one shared log, so a test can compare the exact order of calls.
// Playback is just a flag beside that log: Play sets it, Stop and SetClip clear it, and it never
// ends by itself.
struct Calls {
    std::vector<std::string> log;
    bool playing = false;
};

struct FakeOutput : AudioOutput {
    // Shared with the players, so a test can read the log and flag whatever becomes of a player
    // the component owns.
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    int created = 0;
    struct P : Player {
        std::shared_ptr<Calls> c;
        bool SetClip(const std::string& path) override {
            c->log.push_back("clip " + path);
            c->playing = false;
            // One fixed path plays the clip that fails to load; the attempt is logged first, so
            // failures can be counted.
            return path != "sounds/missing.wav";
        }
        void SetVolume(float v) override { c->log.push_back("volume " + std::to_string(v)); }
        void SetPitch(float p) override { c->log.push_back("pitch " + std::to_string(p)); }
        void SetLoop(bool l) override { c->log.push_back(l ? "loop on" : "loop off"); }
        void Play() override {
            c->log.push_back("play");
            c->playing = true;
        }
        void Stop() override {
            c->log.push_back("stop");
            c->playing = false;
        }
        bool IsPlaying() const override { return c->playing; }
    };
    std::unique_ptr<Player> CreatePlayer() override {
        ++created;
        auto p = std::make_unique<P>();
        p->c = calls;
        return p;
    }
};

}  // namespace

TEST(AudioSourceComponent, PlayHandsTheFieldsOverAndSettersApplyWhilePlaying) {
    FakeOutput out;
    // Locals are destroyed in reverse order: the world with its sources goes first, then the
    // scope, then the output.
    AudioOutput::Scope installed(out);
    World world;
    auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->Play();  // no clip: nothing
    EXPECT_EQ(out.created, 0);
    EXPECT_FALSE(s->isPlaying());

    s->clip = "sounds/click.wav";
    s->volume = 0.5f;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->SetVolume(0.25f);
    s->Play();  // the same clip is not loaded again
    // Five entries come from the first Play, one from SetVolume and four from the second Play,
    // which sends the settings again but no clip.
    EXPECT_EQ(out.calls->log, (std::vector<std::string>{"clip sounds/click.wav", "volume 0.500000", "pitch 1.000000",
                                                        "loop off", "play", "volume 0.250000", "volume 0.250000",
                                                        "pitch 1.000000", "loop off", "play"}));
    out.calls->log.clear();
    s->SetClip("sounds/coin.wav");  // a new clip stops the source
    EXPECT_FALSE(s->isPlaying());
    // No "clip" entry yet: changing the clip stops the player without loading the new path.
    EXPECT_EQ(out.calls->log, std::vector<std::string>{"stop"});
    EXPECT_EQ(out.created, 1);
}

TEST(AudioSourceComponent, AClipThatCannotPlayStaysSilentAndIsTriedAgainAtTheNextPlay) {
    FakeOutput out;
    AudioOutput::Scope installed(out);
    World world;
    auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = "sounds/missing.wav";
    s->Play();
    s->Play();
    int clips = 0;
    // Searching backwards from position 0 matches only a prefix, and each match adds 1.
    for (const auto& l : out.calls->log) clips += l.rfind("clip ", 0) == 0;
    EXPECT_EQ(clips, 2);
}

TEST(AudioSourceComponent, CopiesStartSilentAndAnInactiveSourceStops) {
    FakeOutput out;
    AudioOutput::Scope installed(out);
    World world;
    GameObject* g = world.CreateObject("Speaker");
    auto* s = g->AddComponent<AudioSource>();
    s->clip = "sounds/music_merge.wav";
    s->loop = true;
    s->Play();
    // Copied while the original plays, so a playing state carried over would show below.
    GameObject* copy = world.Instantiate(*g, nullptr, true);
    auto* c = copy->GetComponent<AudioSource>();
    EXPECT_EQ(c->clip, "sounds/music_merge.wav");
    EXPECT_TRUE(c->loop);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(out.created, 1) << "the copy has no player until it plays";
    g->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSourceComponent, WithoutAnOutputASourceKeepsItsStateAndSoundsNothing) {
    // An output left installed by another test would make the checks below meaningless.
    ASSERT_EQ(AudioOutput::Current(), nullptr);
    World world;
    auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = "sounds/click.wav";
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Json out;
    ASSERT_TRUE(s->PseudoField("isPlaying", out));
    EXPECT_EQ(out, true);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}
