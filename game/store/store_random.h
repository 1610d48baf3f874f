#pragma once
// The store's own random stream (deal rolls, offer lotteries, offer times).
// It is seeded from the game's stream without drawing from it, so a seed
// still reproduces the store, and the universe plays the same whatever the
// store draws.

#include <random>

#include "engine/random.h"

namespace game {

class StoreRandom {
public:
    /// Seeds from the game's stream as it stands (a copy is drawn from, not the stream).
    void Reseed() {
        std::mt19937 copy = engine::Random::Engine();
        std::seed_seq seq{copy(), copy(), copy(), copy()};
        engine_.seed(seq);
    }
    /// Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }
    /// Uniform in [min, max].
    float Range(float min, float max) {
        if (max <= min) return min;
        return min + (max - min) * std::uniform_real_distribution<float>(0, 1)(engine_);
    }

private:
    std::mt19937 engine_{5489u};
};

}  // namespace game
