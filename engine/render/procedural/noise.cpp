/*
 * Makes repeatable noise from coordinates and a seed: Hash01 gives each grid point a fixed value,
 * ValueNoise blends the four around a position, and Fbm adds up finer and weaker layers. Scatter
 * instead steps through a sequence held in its own state.
 */
#include "engine/render/procedural/noise.h"

#include <cmath>

namespace engine::procedural {

float Hash01(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

float ValueNoise(float x, float y, uint32_t seed) {
    // Floor, unlike a cast, also works below zero: -0.25 lies in cell -1 at 0.75.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    float tx = x - fx;
    float ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Hash01(ix, iy, seed);
    const float b = Hash01(ix + 1, iy, seed);
    const float c = Hash01(ix, iy + 1, seed);
    const float d = Hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0;
    float amplitude = 0.5f;
    float norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 131u) * amplitude;
        norm += amplitude;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 3.7f;
        amplitude *= 0.5f;
    }
    // Dividing by the summed amplitudes keeps the range of one layer: three octaves sum to 0.875.
    return norm > 0 ? sum / norm : 0;
}

float Scatter::Next() {
    // The state must not be zero, or it would stay zero forever.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

}  // namespace engine::procedural
