#pragma once
// The engine's seeded random source (main thread). One stream for the whole
// game so that a seed reproduces a run.

#include <cstdint>
#include <random>

#include "engine/math.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed) { Engine().seed(seed); }
    /// Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
    }
    /// Uniform in [min, max] (both ends included, as the game's draws expect).
    static float Range(float min, float max) {
        if (max <= min) return min;
        return min + (max - min) * value();
    }
    /// Uniform in [0, 1].
    static float value() {
        return static_cast<float>(Engine()() >> 8) / static_cast<float>((1u << 24) - 1);
    }
    static double valueDouble() {
        return std::uniform_real_distribution<double>(0.0, 1.0)(Engine());
    }
    /// A point inside the unit circle, uniform by area.
    static Vec2 insideUnitCircle() {
        float angle = Range(0.0f, 2 * kPi);
        float r = std::sqrt(value());
        return {std::cos(angle) * r, std::sin(angle) * r};
    }
    /// A unit vector in a uniformly random direction.
    static Vec2 onUnitCircle() {
        float angle = Range(0.0f, 2 * kPi);
        return {std::cos(angle), std::sin(angle)};
    }
    static std::mt19937& Engine() {
        static std::mt19937 engine(5489u);
        return engine;
    }
};

}  // namespace engine
