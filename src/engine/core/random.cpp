#include "engine/core/random.h"

#include "engine/core/world.h"

namespace engine {

// PCG32 (XSH RR): small, fast and identical on every platform, unlike std distributions.
void RandomStream::Seed(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

uint32_t RandomStream::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int RandomStream::Range(int a, int b) {
    uint32_t r = NextU32();
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Multiply-shift maps one draw onto the span without a rejection loop (one draw per call).
    return static_cast<int>(a + static_cast<int64_t>((static_cast<uint64_t>(r) * span) >> 32));
}

float RandomStream::Range(float a, float b) {
    uint32_t r = NextU32() >> 8;  // 24 bits: exact in a float
    float t = static_cast<float>(r) / static_cast<float>((1u << 24) - 1);
    if (b < a) { float s = a; a = b; b = s; }
    float v = a + (b - a) * t;
    return v > b ? b : v;
}

namespace {
// Drawn on only while no world exists (tools and tests outside a scene).
struct Detached {
    RandomStream gameplay{Random::kGameplayStartSeed};
    RandomStream cosmetic{Random::kCosmeticStartSeed};
};
Detached& NoWorld() {
    static Detached d;
    return d;
}
}  // namespace

RandomStream& Random::Gameplay() {
    World* w = World::Current();
    return w ? w->gameplayRandom() : NoWorld().gameplay;
}
RandomStream& Random::Cosmetic() {
    World* w = World::Current();
    return w ? w->cosmeticRandom() : NoWorld().cosmetic;
}
void Random::Seed(uint64_t seed) { SeedPair(Gameplay(), Cosmetic(), seed); }
void Random::SeedPair(RandomStream& gameplay, RandomStream& cosmetic, uint64_t seed) {
    gameplay.Seed(seed);
    cosmetic.Seed(seed ^ kCosmeticStartSeed);
}

}  // namespace engine
