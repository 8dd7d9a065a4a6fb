// The sound feature's test world: an audio output that writes down what its players are told,
// presets made on the spot, and a world holding the sound feature's singleton and logic.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "services/sound_logic.h"
#include "services/sound_store_logic.h"

namespace sound_test {

using namespace game;

// An audio output that writes down what its players are told.
struct RecordingOutput : engine::AudioOutput {
    // Held jointly by a player and the output's list, so a test can still read it after the player
    // is destroyed.
    struct State {
        std::string clip;
        // Stays at -1 until the matching setter is called, which tells an unset value from one set
        // to 0.
        float volume = -1, pitch = -1;
        bool loop = false, playing = false;
        // Counts every Play call, even on a player already playing; neither Stop nor SetClip
        // resets it.
        int plays = 0;
    };
    // In order of creation; entries are never removed.
    std::vector<std::shared_ptr<State>> players;

    struct Player : engine::AudioOutput::Player {
        std::shared_ptr<State> s;
        // Accepts any path without opening a file, and ends playback as a change of clip.
        bool SetClip(const std::string& path) override {
            s->clip = path;
            s->playing = false;
            return true;
        }
        void SetVolume(float v) override { s->volume = v; }
        void SetPitch(float p) override { s->pitch = p; }
        void SetLoop(bool l) override { s->loop = l; }
        void Play() override {
            s->playing = true;
            ++s->plays;
        }
        void Stop() override { s->playing = false; }
        // Nothing ends by itself here, looped or not: after Play this stays true until Stop or
        // SetClip.
        bool IsPlaying() const override { return s->playing; }
    };
    std::unique_ptr<engine::AudioOutput::Player> CreatePlayer() override {
        auto p = std::make_unique<Player>();
        // Must be set before the player is handed out, since its methods use the pointer
        // unchecked.
        p->s = std::make_shared<State>();
        players.push_back(p->s);
        return p;
    }
};

// The name fills both paths: "Hit" gives the clip "sounds/Hit.wav" and the asset path
// "presets/sound/Hit.json".
inline SoundPresetPtr Preset(const char* clip, float volume = 1, float pitch = 1, float lo = 0, float hi = 0, bool loop = false) {
    auto p = std::make_shared<SoundPreset>();
    p->assetPath = std::string("presets/sound/") + clip + ".json";
    p->Clip = std::string("sounds/") + clip + ".wav";
    p->Volume = volume;
    p->Pitch = pitch;
    p->RandomPitchMin = lo;
    p->RandomPitchMax = hi;
    p->Loop = loop;
    return p;
}

// Member order matters: destruction runs in reverse, so the world goes before the audio scope and
// output it plays through.
class SoundWorld : public ::testing::Test {
protected:
    engine::Services services = engine::Services::InMemory();
    engine::Services::Scope scope{services};
    RecordingOutput output;
    engine::AudioOutput::Scope audio{output};
    engine::World world;
    std::shared_ptr<SoundSettings> settings = std::make_shared<SoundSettings>();
    // Null until Build, then the object in the world built last.
    engine::GameObject* sys = nullptr;

    engine::MemoryPrefsStore& prefs() { return static_cast<engine::MemoryPrefsStore&>(*services.prefs); }

    void Build(engine::World& w) {
        sys = w.CreateObject("Sound");
        sys->AddComponent<SoundSystem>()->settings = settings;
        sys->AddComponent<SoundLogic>();
        sys->AddComponent<SoundStoreLogic>();
    }
    SoundEvents& ev() { return SoundSystem::Events(); }
    SoundData& data() { return SoundSystem::Data(); }
};

}  // namespace sound_test
