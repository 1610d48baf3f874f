#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// The windowed game with no session bus at all: the first reminder that
// falls due while it is away finds out, the log says so once, and the game
// plays on, away and back twice, and quits normally.
TEST(DesktopServices, TheWindowedGameWithNoSessionBusSaysSoOnceAndPlaysOn) {
    testsupport::TempDir dir;
    const std::string script = dir.File("away.txt");
    std::ofstream(script) << "suspend\nclock +100\nframes 30\nresume\n"
                             "suspend\nclock +100\nframes 30\nresume\nframes 10\n";
    const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/mergeverse-test-bus", 1);
    // No --headless: a window on SDL's dummy driver, the desktop's services.
    testsupport::ProgramRun run = testsupport::RunProgram(
        MV_GAME_BINARY, {"--seed", "3", "--data-dir", dir.File("data"), "--script", script});
    if (previous != nullptr)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");

    EXPECT_EQ(run.status, 0) << run.err;
    const std::string log = testsupport::ReadWholeFile(dir.File("data/mergeverse.log"));
    size_t first = log.find("No desktop notifications: no session bus");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("No desktop notifications", first + 1), std::string::npos) << log;
    EXPECT_EQ(testsupport::CountLines(log, "Game resumed"), 3) << log;
}

}  // namespace
