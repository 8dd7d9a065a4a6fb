// Sound requests: one channel per preset, the global volume, the random pitch, and the volume's
// stored record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "services/sound_rules.h"
#include "test_sound_world.h"

using namespace game;
using namespace sound_test;

// A volume that is not a number counts as silence. The two offsets are added to the preset's
// pitch: 1.2 - 0.1 = 1.1 and 1.2 + 0.3 = 1.5.
TEST(SoundRules, TheGlobalVolumeIsClampedAndPitchesRangeAroundThePresets) {
    EXPECT_FLOAT_EQ(ClampSoundVolume(-0.5f), 0);
    EXPECT_FLOAT_EQ(ClampSoundVolume(1.7f), 1);
    EXPECT_FLOAT_EQ(ClampSoundVolume(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(ClampSoundVolume(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_FLOAT_EQ(EffectiveSoundVolume(0.8f, 0.5f), 0.4f);
    const PitchRange r = RandomPitchRange(1.2f, -0.1f, 0.3f);
    EXPECT_FLOAT_EQ(r.min, 1.1f);
    EXPECT_FLOAT_EQ(r.max, 1.5f);
}

TEST_F(SoundWorld, APresetHasOneChannelUnderTheSoundNodeAndReplayingRestartsIt) {
    Build(world);
    const SoundPresetPtr click = Preset("click", 0.8f, 1.25f);
    // Raised twice on purpose: the second play must find the channel of the first, giving one
    // entry in `sounds` and two plays on one player.
    ev().PlaySoundPreset.Raise(click);
    ev().PlaySoundPreset.Raise(click);
    ASSERT_EQ(data().sounds.size(), 1u);
    SoundObject* channel = data().sounds[0].get();
    // The later checks go through this pointer, so the test stops here if the channel is gone.
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->gameObject().parent(), sys);
    EXPECT_EQ(channel->gameObject().name, "click") << "named after the preset file";
    EXPECT_EQ(channel->Preset, click);
    ASSERT_EQ(output.players.size(), 1u);
    const auto& p = *output.players[0];
    EXPECT_EQ(p.clip, "sounds/click.wav");
    EXPECT_EQ(p.plays, 2);
    EXPECT_FLOAT_EQ(p.pitch, 1.25f) << "no random offsets: exactly the preset's pitch";
    EXPECT_FLOAT_EQ(p.volume, 0.8f);
    EXPECT_TRUE(channel->audioSource->isPlaying());

    ev().PlaySoundPreset.Raise(Preset("coin"));  // another preset: another channel
    EXPECT_EQ(data().sounds.size(), 2u);
}

// The volume is multiplied in when a sound starts: 0.5 * 1 at the first play, 0.5 * 0 at the
// second. Changing the value does not touch effect sounds already playing.
TEST_F(SoundWorld, TheGlobalVolumeAppliesFromTheNextPlay) {
    Build(world);
    const SoundPresetPtr buy = Preset("buy", 0.5f);
    ev().PlaySoundPreset.Raise(buy);
    // Out of range on purpose: the stored value is clamped to 0 here and to 1 further down.
    ev().SoundValue.Raise(-0.5f);
    EXPECT_FLOAT_EQ(data().CurrentSoundVolume, 0);
    EXPECT_FLOAT_EQ(output.players[0]->volume, 0.5f) << "a sound already playing keeps its volume";
    ev().PlaySoundPreset.Raise(buy);
    EXPECT_FLOAT_EQ(output.players[0]->volume, 0);
    ev().SoundValue.Raise(1.7f);
    EXPECT_FLOAT_EQ(data().CurrentSoundVolume, 1);
}

TEST_F(SoundWorld, RandomPitchesStayInsideTheirRange) {
    Build(world);
    // A fixed seed gives the same 200 pitches on each run.
    engine::Random::Seed(7);
    const SoundPresetPtr hit = Preset("hit", 1, 1, -0.2f, 0.1f);
    // Start outside any possible pitch, so the first play replaces both.
    float lo = 10, hi = -10;
    for (int i = 0; i < 200; ++i) {
        ev().PlaySoundPreset.Raise(hit);
        lo = std::min(lo, output.players[0]->pitch);
        hi = std::max(hi, output.players[0]->pitch);
    }
    // The range is 1 - 0.2 = 0.8 to 1 + 0.1 = 1.1.
    EXPECT_GE(lo, 0.8f);
    EXPECT_LE(hi, 1.1f);
    // The bounds alone would also hold for a fixed pitch; coming within 0.05 of both ends shows
    // that the range is really used.
    EXPECT_LT(lo, 0.85f);
    EXPECT_GT(hi, 1.05f);
}

// Channels handed in by the caller are played as they are and never join `sounds`, which holds the
// presets' own channels. Requests lacking a channel, a preset or an audio source do nothing.
TEST_F(SoundWorld, GivenChannelsPlayLoopAndStopAndMissingPartsAreIgnored) {
    Build(world);
    engine::GameObject* g = world.CreateObject("Channel");
    auto* channel = g->AddComponent<SoundObject>();
    channel->audioSource.Reset(g->AddComponent<engine::AudioSource>());
    ev().PlaySound.Raise(channel, Preset("swap", 1, 1, 0, 0, true));
    ASSERT_EQ(output.players.size(), 1u);
    EXPECT_EQ(output.players[0]->clip, "sounds/swap.wav");
    EXPECT_TRUE(output.players[0]->loop);
    ev().StopSound.Raise(channel);
    EXPECT_FALSE(channel->audioSource->isPlaying());
    // Cleared by hand, so the check below proves that PlaySoundLoop sets it again.
    channel->audioSource->loop = false;
    ev().PlaySoundLoop.Raise(channel);
    EXPECT_TRUE(output.players[0]->loop);
    EXPECT_TRUE(output.players[0]->playing);

    auto* bare = world.CreateObject("Bare")->AddComponent<SoundObject>();  // no audio source
    ev().PlaySound.Raise(bare, Preset("swap"));
    ev().PlaySoundLoop.Raise(bare);
    ev().StopSound.Raise(bare);
    ev().PlaySound.Raise(nullptr, Preset("swap"));
    ev().PlaySound.Raise(channel, nullptr);
    ev().PlaySoundPreset.Raise(nullptr);
    ev().StopSoundPreset.Raise(Preset("never"));  // never played: nothing to stop
    // Still the one player from the start: none of the incomplete requests opened another.
    EXPECT_EQ(output.players.size(), 1u);
    EXPECT_TRUE(data().sounds.empty());
}

TEST_F(SoundWorld, TheVolumeIsKeptUnderItsOwnKeyAndReadBackNextRun) {
    Build(world);
    EXPECT_FLOAT_EQ(data().CurrentSoundVolume, 1);
    EXPECT_FLOAT_EQ(data().CurrentMusicVolume, 0.5f);
    // The defaults are not written; a record appears once a value has changed.
    EXPECT_FALSE(prefs().Get("sound"));
    ev().SoundValue.Raise(0);  // the settings panel switches sound off
    // The record is looked for after a frame has run, not straight after the event.
    world.Step(1.0 / 60);
    // The whole record is written, including the music volume nobody touched.
    EXPECT_EQ(prefs().Get("sound").value_or(""), "{\"SoundVolume\":0.0,\"MusicVolume\":0.5}");

    // A second world over the same stored values plays the part of the next run; after Build,
    // data() and ev() speak for the new one.
    engine::World next;
    Build(next);
    EXPECT_FLOAT_EQ(data().CurrentSoundVolume, 0);
    ev().PlaySoundPreset.Raise(Preset("click"));
    EXPECT_FLOAT_EQ(output.players.back()->volume, 0) << "switched off from the first play on";
}

// A record that cannot be used as a whole gives 1 and 0.5. Numbers that can be read are clamped
// one by one: 7 becomes 1 and -2 becomes 0.
TEST_F(SoundWorld, AStoredRecordThatCannotBeReadGivesTheDefaults) {
    struct Case {
        const char* stored;
        float sound, music;
    };
    const Case cases[] = {
        {"garbage", 1, 0.5f},                              // unreadable text
        {"{\"SoundVolume\":\"loud\"}", 1, 0.5f},                // a member of the wrong form
        {"{\"SoundVolume\":7,\"MusicVolume\":-2}", 1, 0},       // out of range: clamped
        {"{\"SoundVolume\":0.25}", 0.25f, 0.5f},                // a missing member: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored before Build, because the record is read while the world is set up; each case
        // gets a fresh world for the same reason.
        ASSERT_TRUE(prefs().Set("sound", c.stored));
        engine::World w;
        Build(w);
        EXPECT_FLOAT_EQ(data().CurrentSoundVolume, c.sound);
        EXPECT_FLOAT_EQ(data().CurrentMusicVolume, c.music);
    }
}
