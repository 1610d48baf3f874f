#include <gtest/gtest.h>

#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "tests/support/headless_game.h"

namespace {

using Type = platform::PlatformEvent::Type;

TEST(StatsManager, FramesUnderASecondCountAsTimeInTheAppAndLongerOnesDoNot) {
    testsupport::HeadlessGame hg;
    game::PlayerPropertiesData& player = *hg.Game().PlayerData;
    hg.Frames(120);
    EXPECT_NEAR(player.SecondsInApp, 2.0f, 1e-3f);

    // A frame of 5 s (back from the background, or a hang) adds nothing; one
    // of 0.9 s counts in full.
    float before = player.SecondsInApp;
    hg.Backend().AddRealTime(5 - platform::HeadlessBackend::kFrameSeconds);
    hg.Frames(1);
    EXPECT_FLOAT_EQ(player.SecondsInApp, before);
    hg.Backend().AddRealTime(0.9 - platform::HeadlessBackend::kFrameSeconds);
    hg.Frames(1);
    EXPECT_NEAR(player.SecondsInApp, before + 0.9f, 1e-4f);

    // Suspended, no frame runs and nothing is counted; the time reaches the save.
    hg.Send(Type::Pause);
    float suspended = player.SecondsInApp;
    hg.Frames(60);
    EXPECT_FLOAT_EQ(player.SecondsInApp, suspended);
    game::Game& again = hg.Restart();
    EXPECT_FLOAT_EQ(again.PlayerData->SecondsInApp, suspended);
}

}  // namespace
