#pragma once
#include <cstdint>

/// The game's one seeded random source (main thread only). `--seed` makes a run repeatable.
class Random {
  public:
    /// Restarts the sequence from this seed.
    static void Seed(uint64_t seed);
    /// Uniform double in [0, 1).
    static double Value();
    /// Uniform int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
};
