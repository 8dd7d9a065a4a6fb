/*
 * Computes bursts in closed form: Play stores a start time and one random velocity per particle,
 * and CollectParticles derives each position from the burst's age, so no particle position is kept
 * between calls. Enabling and disabling the component drive Play and Stop.
 */
#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/world.h"

namespace engine {

double ParticleSystem::Now() const {
    World* w = world();
    return w ? w->time() : 0.0;
}

void ParticleSystem::Play() {
    if (isPlaying()) return;
    auto& b = *burst_;
    b.playing = true;
    b.start = Now();
    int n = std::clamp(count, 0, 256);
    b.velocities.clear();
    b.velocities.reserve(static_cast<size_t>(n));
    RandomStream& rnd = Random::Cosmetic();
    for (int i = 0; i < n; ++i) {
        // Uniform on the sphere: height uniform in [-1, 1], azimuth uniform.
        float y = rnd.Range(-1.0f, 1.0f);
        float a = rnd.Range(0.0f, 2.0f * kPi);
        float s = rnd.Range(0.5f, 1.0f);
        // Radius of the unit sphere's horizontal circle at height y, so y = 0.6 gives r = 0.8 and
        // the direction has length 1.
        float r = std::sqrt(std::max(0.0f, 1 - y * y));
        b.velocities.push_back(Vec3{r * std::cos(a), y, r * std::sin(a)} * (s * speed));
    }
}

void ParticleSystem::Stop() {
    burst_->playing = false;
    burst_->velocities.clear();
}

bool ParticleSystem::isPlaying() const {
    const auto& b = *burst_;
    if (!b.playing) return false;
    if (loop) return true;
    // The playing flag stays set after a one-shot burst runs out; elapsed time ends it, which lets
    // Play start again without a Stop.
    return Now() - b.start < static_cast<double>(duration);
}

void ParticleSystem::CollectParticles(std::vector<DrawParticle>& out) const {
    if (!isPlaying() || !(duration > 0)) return;
    const auto& b = *burst_;
    float age = static_cast<float>(Now() - b.start);
    // A loop replays the same velocities: with duration 0.5, age 1.2 wraps to 0.2, giving life 0.4
    // and alpha 0.6.
    if (loop) age = std::fmod(age, duration);
    float life = Clamp01(age / duration);
    Vec3 origin = transform().position();
    Vec3 fall{0, -0.5f * gravity * age * age, 0};
    for (const Vec3& v : b.velocities) {
        DrawParticle p;
        p.position = origin + v * age + fall;
        p.color = color;
        p.size = size;
        p.alpha = 1 - life;
        out.push_back(p);
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(); }

}  // namespace engine
