#pragma once
// Pixels in memory: what sprites are painted into, what textures are made
// from and what a screenshot reads back.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

/// RGBA pixels, 8 bits a channel, straight (not premultiplied) alpha, rows
/// from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  ///< width * height * 4 bytes

    Image() = default;
    Image(int w, int h)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
    /// The four bytes of pixel (x, y); no bounds check.
    uint8_t* At(int x, int y) {
        return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                        static_cast<size_t>(x)) *
                       4];
    }
    const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                        static_cast<size_t>(x)) *
                       4];
    }
    bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace platform
