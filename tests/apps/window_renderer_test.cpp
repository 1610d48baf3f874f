#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// An X server of the test's own (Xvfb: no GPU, so OpenGL is Mesa's
// processor rasteriser), on a display it picks itself.
class PrivateXServer {
public:
    PrivateXServer() {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~PrivateXServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    /// Empty when it did not start.
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Without a GPU SDL picks OpenGL on Mesa's processor rasteriser; the game
// then shows its frames through the window's own surface and says so, and
// plays. A renderer named by the player is kept.
TEST(WindowRenderer, OpenGlOnTheProcessorGivesWayToTheWindowSurfaceUnlessNamed) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb)";
    PrivateXServer x;
    ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
    ::setenv("DISPLAY", x.Display().c_str(), 1);
    ::unsetenv("SDL_VIDEODRIVER");  // a real window, not SDL's dummy driver
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string note = "frames are shown through the window's own surface";

    struct Case {
        const char* renderer;  // SDL_RENDER_DRIVER, or null for none named
        bool surface;
    };
    for (const Case c : {Case{nullptr, true}, Case{"opengl", false}}) {
        SCOPED_TRACE(c.renderer != nullptr ? c.renderer : "none named");
        if (c.renderer != nullptr)
            ::setenv("SDL_RENDER_DRIVER", c.renderer, 1);
        else
            ::unsetenv("SDL_RENDER_DRIVER");
        testsupport::TempDir dir;
        const testsupport::ProgramRun run = testsupport::RunProgram(
            MV_GAME_BINARY, {"--size", "360x640", "--frames", "40", "--no-tutorial", "--data-dir",
                             dir.File("data")});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string log = testsupport::ReadWholeFile(dir.File("data/mergeverse.log"));
        EXPECT_EQ(log.find("OpenGL runs on the processor here (") != std::string::npos &&
                      log.find(note) != std::string::npos,
                  c.surface)
            << log;
        EXPECT_NE(log.find("Game resumed"), std::string::npos) << log;
    }
}

}  // namespace
