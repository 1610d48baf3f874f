#include "platform/sdl/changed_regions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::ChangedRegions;
using platform::IntRect;

// A frame of 150 x 40 pixels (tiles of 64 x 16: three columns, the last 22
// wide; three rows, the last 8 high) in rows a little longer than the frame.
struct Frame {
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 40;
    static constexpr int kStride = kWidth + 3;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kStride * kHeight, 0xff102030u);
    uint32_t& at(int x, int y) { return pixels[y * kStride + x]; }
    platform::PixelTarget target() { return {pixels.data(), kStride, kWidth, kHeight}; }
};

TEST(ChangedRegions, GivesTheWholeFrameFirstThenNothingWhileItStaysTheSame) {
    Frame frame;
    ChangedRegions changes;
    EXPECT_EQ(changes.Update(frame.target()), (std::vector<IntRect>{{0, 0, 150, 40}}));
    EXPECT_TRUE(changes.Update(frame.target()).empty());
    // Past the frame's width, in the rows' spare words, nothing counts.
    frame.pixels[5 * Frame::kStride + Frame::kWidth + 1] = 0;
    EXPECT_TRUE(changes.Update(frame.target()).empty());

    changes.Forget();
    EXPECT_EQ(changes.Update(frame.target()), (std::vector<IntRect>{{0, 0, 150, 40}}));
    Frame smaller;
    EXPECT_EQ(changes.Update({smaller.pixels.data(), Frame::kStride, 100, 40}),
              (std::vector<IntRect>{{0, 0, 100, 40}}));
}

TEST(ChangedRegions, ChangedPixelsGiveTheirTilesJoinedDownwardsAndStayWithinTheFrame) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> changed;  // pixels
        std::vector<IntRect> expected;
    };
    const std::vector<Case> cases = {
        {"one pixel", {{70, 20}}, {{64, 16, 64, 16}}},
        {"the last, narrower and lower tile", {{149, 39}}, {{128, 32, 22, 8}}},
        {"tiles in rows next to each other make one rectangle as wide as both",
         {{3, 2}, {130, 17}},
         {{0, 0, 150, 32}}},
        {"an unchanged row between them keeps two",
         {{3, 2}, {70, 35}},
         {{0, 0, 64, 16}, {64, 32, 64, 8}}},
        {"two tiles of one row with one unchanged between", {{0, 0}, {140, 10}}, {{0, 0, 150, 16}}},
    };
    for (const Case& c : cases) {
        Frame frame;
        ChangedRegions changes;
        changes.Update(frame.target());
        for (auto [x, y] : c.changed) frame.at(x, y) ^= 0x00010000u;
        EXPECT_EQ(changes.Update(frame.target()), c.expected) << c.what;
        EXPECT_TRUE(changes.Update(frame.target()).empty()) << c.what;
    }
}

TEST(ChangedRegions, SeesPixelsThatOnlyChangedPlaces) {
    // Two pixels trading their colours leave every sum of the tile the same.
    Frame frame;
    frame.at(10, 3) = 0xff0000ffu;
    frame.at(11, 3) = 0xffff0000u;
    frame.at(40, 9) = 0xff00ff00u;
    ChangedRegions changes;
    changes.Update(frame.target());
    std::swap(frame.at(10, 3), frame.at(11, 3));
    EXPECT_EQ(changes.Update(frame.target()), (std::vector<IntRect>{{0, 0, 64, 16}}));
    std::swap(frame.at(11, 3), frame.at(40, 9));
    EXPECT_EQ(changes.Update(frame.target()), (std::vector<IntRect>{{0, 0, 64, 16}}));
    std::swap(frame.at(10, 3), frame.at(12, 3));
    EXPECT_EQ(changes.Update(frame.target()), (std::vector<IntRect>{{0, 0, 64, 16}}));
}

// Tiles the caller says were not drawn into are not hashed; the first frame
// (and one of a new size) is given whole all the same.
TEST(ChangedRegions, HashesOnlyTheTilesDrawnIntoOnceTheFrameIsKnown) {
    Frame frame;
    ChangedRegions changes;
    std::vector<uint8_t> touched(9, 0);
    EXPECT_EQ(changes.Update(frame.target(), &touched), (std::vector<IntRect>{{0, 0, 150, 40}}));
    // Tiles drawn into again with the same pixels are not given.
    touched.assign(9, 1);
    EXPECT_TRUE(changes.Update(frame.target(), &touched).empty());
    frame.at(70, 20) ^= 1;
    touched.assign(9, 0);
    touched[4] = 1;  // the middle tile
    EXPECT_EQ(changes.Update(frame.target(), &touched), (std::vector<IntRect>{{64, 16, 64, 16}}));
    // A list of the wrong size is no list: every tile is hashed.
    frame.at(3, 2) ^= 1;
    const std::vector<uint8_t> wrong(2, 0);
    EXPECT_EQ(changes.Update(frame.target(), &wrong), (std::vector<IntRect>{{0, 0, 64, 16}}));
}

}  // namespace
