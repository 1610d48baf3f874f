/*
 * Checks the static screen queries against a running headless game's window, before and after a
 * resize.
 */
#include "game/core/device_query.h"

#include <gtest/gtest.h>

#include "tests/support/headless_game.h"

namespace {

TEST(DeviceQuery, TheScreenIsTheGameWindow) {
    testsupport::HeadlessGame hg;
    EXPECT_EQ(game::DeviceQuery::ScreenResolution(), (game::Int2{1080, 1920}));
    EXPECT_FLOAT_EQ(game::DeviceQuery::AspectRatio(), 0.5625f);
    EXPECT_FALSE(game::DeviceQuery::IsTallAspectRatio());
    // 1000 / 2200 is about 0.45, narrower than the 0.5625 above. No frame runs before the answer
    // changes.
    hg.Backend().SetWindowSize({1000, 2200});
    EXPECT_TRUE(game::DeviceQuery::IsTallAspectRatio());
    EXPECT_FALSE(game::DeviceQuery::RequiresSafeArea());
    EXPECT_FLOAT_EQ(game::DeviceQuery::GetPixelsPerDp(), 1);
}

}  // namespace
