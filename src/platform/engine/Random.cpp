/*
 * Draws every number from one shared generator, so after Seed the order of calls decides the
 * results.
 */
#include "platform/engine/Random.h"

#include <random>

namespace {
std::mt19937_64& Engine() {
    // Seeded from random_device on first use, until Seed replaces that state.
    static std::mt19937_64 e(std::random_device{}());
    return e;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}

double Random::Value() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(Engine());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + static_cast<float>(Value()) * (maxInclusive - minInclusive);
}
