#pragma once
// Value noise and its fractal sum, for clouds, surfaces and dust. Every
// function is pure: the same arguments always give the same value.

#include <cstdint>

namespace engine::procedural {

/// A hash of a lattice point to 0..1.
float Hash01(int x, int y, uint32_t seed);
/// Smooth value noise in 0..1, one lattice cell per unit.
float ValueNoise(float x, float y, uint32_t seed);
/// `octaves` layers of value noise, each twice as fine and half as strong; 0..1.
float Fbm(float x, float y, int octaves, uint32_t seed);

/// A small generator for placing details (craters, stars): 0..1 per call.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next();
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    uint32_t state_;
};

}  // namespace engine::procedural
