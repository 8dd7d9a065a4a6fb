// A particle effect stand-in: a short burst of camera-facing squares flying out from the object.
//
// Each burst draws its particles' directions and speeds from the cosmetic random stream when it
// starts (Play, or enabling with playOnAwake), so a seeded run looks the same every time and the
// gameplay stream is never touched. Particles move with the object (local simulation).
#pragma once

#include <vector>

#include "engine/core/reflect.h"
#include "engine/render/draw_list.h"
#include "engine/core/transient.h"

namespace engine {

class ParticleSystem : public Component {
    KF_COMPONENT(ParticleSystem)
    // Starts a burst each time the object becomes active in the hierarchy.
    bool playOnAwake = true;
    // Repeats the burst every `duration` seconds until stopped.
    bool loop = false;
    float duration = 0.5f;  // seconds a particle lives
    int count = 12;         // particles per burst (clamped to 0..256)
    Color color;
    float size = 0.2f;      // world units
    float speed = 2;        // world units per second, the fastest particles
    float gravity = 0;      // downward acceleration, world units per second squared

    // Starts a burst; no-op while one is playing.
    void Play();
    // Ends the burst at once (its particles disappear).
    void Stop();
    bool isPlaying() const;
    // Appends the live particles at the world's current time.
    void CollectParticles(std::vector<DrawParticle>& out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Burst {
        bool playing = false;
        double start = 0;
        std::vector<Vec3> velocities;
    };
    double Now() const;
    Transient<Burst> burst_;
};
BOOST_DESCRIBE_STRUCT(ParticleSystem, (), (playOnAwake, loop, duration, count, color, size, speed, gravity))

}  // namespace engine
