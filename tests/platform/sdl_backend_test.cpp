#include "platform/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws nothing and reads the events, so the window takes in its changes.
void Frame(platform::SdlBackend& window) {
    std::vector<platform::PlatformEvent> events;
    window.PollEvents(events);
    window.EndFrame(0);
}

TEST(SdlBackend, FillingTheScreenTakesTheDisplaysSizeAndASecondToggleGivesTheWindowsBack) {
    std::string error;
    auto window = platform::SdlBackend::Create({.size = {300, 500}, .vsync = false}, &error);
    if (!window) GTEST_SKIP() << "no window here: " << error;
    Frame(*window);
    const platform::WindowSize small = window->GetWindowSize();
    const platform::WindowSize display = window->DisplaySize();
    ASSERT_GT(display.width, 0);
    for (int round = 0; round < 2; ++round) {
        window->ToggleFillScreen();
        Frame(*window);
        EXPECT_TRUE(window->IsFillingScreen());
        platform::WindowSize full = window->GetWindowSize();
        // Drawable pixels: the display's size, or a multiple on a dense screen.
        EXPECT_EQ(full.width * display.height, full.height * display.width);
        EXPECT_GE(full.width, display.width);

        window->ToggleFillScreen();
        Frame(*window);
        EXPECT_FALSE(window->IsFillingScreen());
        EXPECT_EQ(window->GetWindowSize().width, small.width);
        EXPECT_EQ(window->GetWindowSize().height, small.height);
    }
}

}  // namespace
