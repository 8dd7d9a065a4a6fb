// The sounds of projectile hits, heard from the hit events or raised where the hit is made: a wounded unit, a brick knocked
// loose (once: a dead brick is passed through in silence) and a balloon popped (once, though two
// arrows meet it in one frame).
#include "test_bullets_world.h"
#include "test_sound_world.h"

#include "services/sound_cue_logic.h"

using namespace game;
using namespace kf_bullets_test;

namespace {

class SoundOfHits : public BulletsWorld {
protected:
    sound_test::RecordingOutput output;
    engine::AudioOutput::Scope audio{output};

    void SetUp() override {
        auto settings = std::make_shared<SoundSettings>();
        settings->Cues = {{SoundCue::UnitHit, sound_test::Preset("Hit")},
                          {SoundCue::BrickLoose, sound_test::Preset("Brick")},
                          {SoundCue::BalloonPop, sound_test::Preset("Pop")}};
        systems->AddComponent<SoundSystem>()->settings = settings;
        systems->AddComponent<SoundLogic>();
        systems->AddComponent<SoundCueLogic>();
        SoundSystem::Data().CurrentSoundVolume = 1;
        AddCollisions();
    }
    // How often each clip was played so far.
    int Plays(const std::string& clip) const {
        for (const auto& p : output.players)
            if (p->clip == "sounds/" + clip + ".wav") return p->plays;
        return 0;
    }
    BulletObject* ShotAt(Vec3 at) { return Shot(at, {1, 0, 0}, UnitSide::Blue, 20); }
};

}  // namespace

TEST_F(SoundOfHits, AHitALooseBrickAndAPoppedBalloonEachSoundOnce) {
    Target({5, 1, 0}, UnitSide::Red, 100, 2);
    ShotAt({5.2f, 1, 0});
    world.Step(kDt);
    EXPECT_EQ(Plays("Hit"), 1);

    BrickObject* brick = Brick({5, 1, 8}, UnitSide::Red);
    ShotAt({5.2f, 1, 8});
    world.Step(kDt);
    EXPECT_EQ(Plays("Brick"), 1);
    ShotAt(brick->gameObject().transform().position() + Vec3{0.2f, 0, 0});
    world.Step(kDt);
    EXPECT_EQ(Plays("Brick"), 1) << "an arrow through a dead brick knocks nothing loose";

    Balloon({0, 10, 0});
    ShotAt({0.2f, 13, 0});
    ShotAt({0.2f, 10, 0});
    world.Step(kDt);
    EXPECT_EQ(Plays("Pop"), 1);
    EXPECT_EQ(Plays("Hit"), 1);
}
