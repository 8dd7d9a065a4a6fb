/*
 * Drives a particle system through a world by hand, stepping fixed amounts of time and reading the
 * particles back from the collected draw list. The tests share a helper that configures an
 * inactive object, so each one chooses when activation happens. They cover the burst's motion and
 * end, starting and stopping through activation, and repeatability from the seed.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/particle_system.h"

namespace engine {
namespace {

// The object is made inactive before the component is added, so playOnAwake cannot act until the
// caller activates it with all fields set.
ParticleSystem* MakeBurst(World& w, bool playOnAwake) {
    GameObject* g = w.CreateObject("FX");
    g->SetActive(false);
    auto* p = g->AddComponent<ParticleSystem>();
    p->playOnAwake = playOnAwake;
    p->duration = 0.5f;
    p->count = 8;
    p->speed = 4;
    p->color = {1, 0.5f, 0, 1};
    p->size = 0.3f;
    g->transform().SetPosition({0, 2, 0});
    return p;
}

TEST(ParticleSystem, PlayShowsAShortBurstThatEnds) {
    World w;
    auto* p = MakeBurst(w, false);
    p->gameObject().SetActive(true);
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    w.Step(0.1);
    DrawList dl = CollectDrawList(w, 10, 10);
    ASSERT_EQ(dl.particles.size(), 8u);
    for (const auto& q : dl.particles) {
        float d = Distance(q.position, {0, 2, 0});
        // After 0.1 s at speed 4 a particle is at most 0.4 away; the lower bound of 0.2 allows
        // speeds down to half.
        EXPECT_GE(d, 0.5f * 4 * 0.1f - 1e-4f);
        EXPECT_LE(d, 4 * 0.1f + 1e-4f);
        // Alpha falls linearly over the duration: 1 - 0.1 / 0.5 = 0.8.
        EXPECT_NEAR(q.alpha, 0.8f, 1e-4f);
        EXPECT_EQ(q.color, p->color);
        EXPECT_FLOAT_EQ(q.size, 0.3f);
    }
    // Five more steps bring the total to 0.6 s, past the 0.5 s duration.
    for (int i = 0; i < 5; ++i) w.Step(0.1);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(CollectDrawList(w, 10, 10).particles.empty());

    p->Play();
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(CollectDrawList(w, 10, 10).particles.empty());
}

TEST(ParticleSystem, PlaysWhenActivatedAndStopsWhenDeactivated) {
    World w;
    auto* p = MakeBurst(w, true);
    EXPECT_FALSE(p->isPlaying()) << "inactive objects get no hooks";
    p->gameObject().SetActive(true);
    EXPECT_TRUE(p->isPlaying());
    p->gameObject().SetActive(false);
    EXPECT_FALSE(p->isPlaying());
}

TEST(ParticleSystem, BurstIsDeterministicFromTheCosmeticStream) {
    auto positions = [] {
        World w;
        w.SeedRandom(42);
        auto* p = MakeBurst(w, false);
        p->gameObject().SetActive(true);
        p->Play();
        w.Step(0.1);
        std::vector<Vec3> out;
        for (const auto& q : CollectDrawList(w, 10, 10).particles) out.push_back(q.position);
        return out;
    };
    // Reference value: the first gameplay number after seeding with 42.
    uint32_t gameplayBefore = 0;
    {
        World fresh;
        fresh.SeedRandom(42);
        gameplayBefore = Random::Gameplay().NextU32();
    }
    auto a = positions();
    auto b = positions();
    EXPECT_EQ(a, b);
    // Particles do not draw from the gameplay stream.
    World w;
    // Seeding again restarts the stream, so the first number drawn after Play must equal the
    // reference.
    w.SeedRandom(42);
    auto* p = MakeBurst(w, false);
    p->gameObject().SetActive(true);
    p->Play();
    EXPECT_EQ(Random::Gameplay().NextU32(), gameplayBefore);
}

}  // namespace
}  // namespace engine
