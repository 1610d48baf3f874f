/*
 * Finds the changed parts of a frame by comparing one hash per tile with the hash kept from the
 * previous call. Update works out the tile grid, hashes the tiles that may have changed and marks
 * those that differ. TileRects then turns the marks into rectangles; it uses no object state, so
 * it also serves marks made elsewhere.
 */
#include "platform/sdl/changed_regions.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// FNV-1a over pairs of pixels in four interleaved lanes (the multiplies of
// one lane wait for each other, four lanes keep the processor busy), joined
// in order at the end: every word moves the hash, and so does its place.
uint64_t HashTile(const PixelTarget& frame, int x, int y, int w, int h) {
    constexpr uint64_t kPrime = 0x100000001b3ull;
    uint64_t lane[4] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull, 0x9ce484222325cbf2ull,
                        0x2325cbf29ce48422ull};
    for (int row = y; row < y + h; ++row) {
        const uint32_t* p = frame.pixels + static_cast<size_t>(row) * frame.stride + x;
        int i = 0;
        for (; i + 8 <= w; i += 8) {
            // Four 64-bit words hold eight 32-bit pixels, one pair for each lane.
            uint64_t pairs[4];
            std::memcpy(pairs, p + i, sizeof pairs);
            for (int k = 0; k < 4; ++k) lane[k] = (lane[k] ^ pairs[k]) * kPrime;
        }
        // Pixels left over in a narrow edge tile go in singly: with w = 6, pixels 0 to 5 feed
        // lanes 0, 1, 2, 3, 0, 1.
        for (; i < w; ++i) lane[i & 3] = (lane[i & 3] ^ p[i]) * kPrime;
    }
    uint64_t hash = lane[0];
    for (int k = 1; k < 4; ++k) hash = (hash ^ lane[k]) * kPrime;
    return hash;
}

}  // namespace

// The returned list is a member, overwritten by the next call.
const std::vector<IntRect>& ChangedRegions::Update(const PixelTarget& frame,
                                                   const std::vector<uint8_t>* touched) {
    rects_.clear();
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) return rects_;
    // Rounded up so a partial tile at the edge counts: 1080 pixels give 17 columns, the last 56
    // wide.
    const int columns = (frame.width + kTileWidth - 1) / kTileWidth;
    const int rows = (frame.height + kTileHeight - 1) / kTileHeight;
    const size_t tiles = static_cast<size_t>(columns) * rows;
    // The size is compared as well as the tile count, since widths 1030 and 1080 both make 17
    // columns. Forget empties the hashes, which fails the count test.
    const bool all = frame.width != width_ || frame.height != height_ || hashes_.size() != tiles;
    if (all) hashes_.assign(tiles, 0);
    width_ = frame.width;
    height_ = frame.height;
    // A mask that does not fit this grid is ignored, and every tile is hashed.
    if (touched != nullptr && touched->size() != tiles) touched = nullptr;
    changed_.assign(tiles, 0);
    for (int row = 0; row < rows; ++row) {
        const int y = row * kTileHeight;
        const int h = std::min(kTileHeight, frame.height - y);
        for (int column = 0; column < columns; ++column) {
            const size_t i = static_cast<size_t>(row) * columns + column;
            if (!all && touched != nullptr && (*touched)[i] == 0) continue;
            const int x = column * kTileWidth;
            const uint64_t hash = HashTile(frame, x, y, std::min(kTileWidth, frame.width - x), h);
            if (all || hash != hashes_[i]) changed_[i] = 1;
            hashes_[i] = hash;
        }
    }
    TileRects(changed_, columns, rows, frame.width, frame.height, &rects_);
    return rects_;
}

void ChangedRegions::TileRects(const std::vector<uint8_t>& tiles, int columns, int rows, int width,
                               int height, std::vector<IntRect>* out) {
    out->clear();
    if (tiles.size() != static_cast<size_t>(columns) * rows) return;
    IntRect open{};  // the rectangle grown over the rows above, w == 0 if none
    int openRight = 0;
    for (int row = 0; row < rows; ++row) {
        const int y = row * kTileHeight;
        const int h = std::min(kTileHeight, height - y);
        int first = -1;
        int last = -1;
        for (int column = 0; column < columns; ++column) {
            if (tiles[static_cast<size_t>(row) * columns + column] == 0) continue;
            if (first < 0) first = column;
            last = column;
        }
        if (first < 0) {
            if (open.w > 0) out->push_back(open);
            open = {};
            continue;
        }
        const int left = first * kTileWidth;
        const int right = std::min(width, (last + 1) * kTileWidth);
        if (open.w == 0) {
            open = {left, y, right - left, h};
            openRight = right;
        } else {
            // The rectangle widens to hold both rows, taking in unmarked tiles too: tile 2 in row
            // 0 and tile 5 in row 1 give x 128, width 256, height 32.
            open.x = std::min(open.x, left);
            openRight = std::max(openRight, right);
            open.w = openRight - open.x;
            open.h = y + h - open.y;
        }
    }
    if (open.w > 0) out->push_back(open);
}

}  // namespace platform
