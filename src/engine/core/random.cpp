#include "engine/core/random.h"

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
RandomStream g_gameplay(1);
RandomStream g_cosmetic(0x9e3779b97f4a7c15ULL);
}  // namespace

RandomStream& Random::Gameplay() { return g_gameplay; }
RandomStream& Random::Cosmetic() { return g_cosmetic; }
void Random::Seed(uint64_t seed) {
    g_gameplay.Seed(seed);
    g_cosmetic.Seed(seed ^ 0x9e3779b97f4a7c15ULL);
}

}  // namespace engine
