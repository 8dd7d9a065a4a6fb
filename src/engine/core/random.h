// Seeded random streams. Every call consumes exactly one draw, so a run is reproduced by its seed.
//
// Two streams per world: gameplay (aim, target choice, weapon timing) and cosmetic (variants,
// rotations, idle animations, hit points): how long a player idles must not change a battle.
// Each world owns its pair, so a game draws the same numbers whatever the process ran before.
#pragma once

#include <cstdint>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform on [a, b); returns a when b <= a.
    int Range(int a, int b);
    // Uniform on [a, b] with both ends included, either order.
    float Range(float a, float b);
    float Value01() { return Range(0.0f, 1.0f); }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

// The current world's streams (World::Current()); with no world, a pair of the process's own.
class Random {
public:
    static RandomStream& Gameplay();
    static RandomStream& Cosmetic();
    // Seeds both streams (the gameplay one with seed, the cosmetic one with a derived seed).
    static void Seed(uint64_t seed);
    // The streams' seeds before any Seed call (in a new world, and with no world). Seed(s) gives
    // the cosmetic stream s ^ kCosmeticStartSeed.
    static constexpr uint64_t kGameplayStartSeed = 1;
    static constexpr uint64_t kCosmeticStartSeed = 0x9e3779b97f4a7c15ULL;
    static void SeedPair(RandomStream& gameplay, RandomStream& cosmetic, uint64_t seed);
};

}  // namespace engine
