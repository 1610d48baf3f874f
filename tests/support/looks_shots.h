#pragma once
// The base of the screenshot programs' fixtures: pictures for a person to
// look at, written only where MV_LOOKS_DIR points.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/render_system.h"
#include "game/persistence/game_state_data.h"
#include "game/universe/universe_manager.h"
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

/// A fixture whose shots are of one game in a phone's window, 540 by 960.
class GameLooksShots : public LooksShots {
protected:
    /// Starts the game; it draws only for the shots, not every frame.
    void StartGame(HeadlessGameOptions options = {}) {
        options.recordEveryFrame = false;
        hg_ = std::make_unique<HeadlessGame>(options);
        hg_->Backend().SetWindowSize({540, 960});
    }

    /// Starts the game of a player who has unlocked kinds up to `highest`,
    /// with the universe that goes with them.
    game::Game& StartGameAtKind(int32_t highest) {
        StartGame();
        game::Game& g = G();
        g.PlayerData->HighestCurrentObjectIdUnlocked = highest;
        g.UniverseManager->Initialize();
        return g;
    }

    game::Game& G() { return hg_->Game(); }
    void Shot(const std::string& name, int frames = 1) { ShotOf(*hg_, name, frames); }

    std::unique_ptr<HeadlessGame> hg_;
};

}  // namespace testsupport
