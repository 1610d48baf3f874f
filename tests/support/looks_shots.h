#pragma once
// The base of the screenshot programs' fixtures: pictures for a person to
// look at, written only where MV_LOOKS_DIR points.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/render_system.h"
#include "tests/support/headless_game.h"

namespace testsupport {

class LooksShots : public ::testing::Test {
protected:
    /// Skips the test unless MV_LOOKS_DIR names a folder; a fixture that
    /// sets up more returns at once when IsSkipped().
    void SetUp() override {
        const char* dir = std::getenv("MV_LOOKS_DIR");
        if (dir == nullptr || *dir == '\0')
            GTEST_SKIP() << "set MV_LOOKS_DIR to write the screenshots";
        dir_ = dir;
    }

    /// Plays `frames` frames of `game` and writes the last one as NAME.png.
    void ShotOf(HeadlessGame& game, const std::string& name, int frames = 1) {
        const std::string path = dir_ + "/" + name + ".png";
        game.Frames(frames - 1);
        engine::RenderSystem::Current()->RequestScreenshot(path);
        game.Frames(1);
        EXPECT_EQ(engine::RenderSystem::Current()->LastScreenshotError(), "") << path;
    }

    std::string dir_;
};

}  // namespace testsupport
