#pragma once
// Which parts of a frame changed since the one before: the frame is cut into
// tiles, each remembered by a hash of its pixels, and the changed tiles are
// given back as a few rectangles. A window that can show part of a frame
// (OpenGL on the processor, where every pixel shown costs) uploads and copies
// only those.

#include <cstdint>
#include <vector>

#include "platform/render_device.h"
#include "platform/sdl/software_blit.h"

namespace platform {

class ChangedRegions {
public:
    /// Tile size in pixels: 64 columns by 16 rows.
    static constexpr int kTileWidth = 64;
    static constexpr int kTileHeight = 16;

    /// The rectangles of `frame` that differ from the frame given last time
    /// (all of it the first time, after Forget and when the size changed),
    /// in rows from the top; remembers `frame` for the next call. Rows of
    /// changed tiles next to each other make one rectangle as wide as their
    /// changed tiles reach.
    /// With `touched` (one byte a tile, in rows), tiles marked 0 are known
    /// to hold the pixels of the frame before and are not hashed again.
    const std::vector<IntRect>& Update(const PixelTarget& frame,
                                       const std::vector<uint8_t>* touched = nullptr);
    /// The rectangles covering the tiles marked in `tiles` (columns x rows
    /// of a width x height frame), merged as Update merges changed tiles.
    static void TileRects(const std::vector<uint8_t>& tiles, int columns, int rows, int width,
                          int height, std::vector<IntRect>* out);
    /// The next Update gives back the whole frame.
    void Forget() { hashes_.clear(); }

private:
    std::vector<uint64_t> hashes_;
    int width_ = 0;
    int height_ = 0;
    std::vector<IntRect> rects_;
    std::vector<uint8_t> changed_;
};

}  // namespace platform
