#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::CountLines;
using testsupport::ReadWholeFile;

// Runs the game binary with `args`; returns its exit status (and its stderr).
int RunGame(const std::vector<std::string>& args, std::string* errOut = nullptr) {
    testsupport::ProgramRun run = testsupport::RunProgram(MV_GAME_BINARY, args);
    if (errOut) *errOut = run.err;
    return run.status;
}

std::string ReadAll(const std::string& path) { return ReadWholeFile(path); }

TEST(MergeverseCli, HeadlessRunOf600FramesResumesOnceAndSuspendsOnce) {
    testsupport::TempDir dir;
    ASSERT_EQ(RunGame({"--headless", "--frames", "600", "--data-dir", dir.Path()}), 0);
    std::string log = ReadAll(dir.File("mergeverse.log"));
    EXPECT_EQ(CountLines(log, "Game resumed"), 1) << log;
    EXPECT_EQ(CountLines(log, "Game suspended"), 1) << log;
}

TEST(MergeverseCli, WindowOpensAndClosesCleanly) {
    testsupport::TempDir dir;
    std::string err;
    ASSERT_EQ(RunGame({"--frames", "30", "--data-dir", dir.Path()}, &err), 0) << err;
    std::string log = ReadAll(dir.File("mergeverse.log"));
    EXPECT_NE(log.find("(sdl,"), std::string::npos) << log;
    EXPECT_EQ(CountLines(log, "Game suspended"), 1) << log;
}

TEST(MergeverseCli, BadArgumentsExitWithStatusTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    for (const Case& c : std::vector<Case>{{{"--frames"}, "--frames needs"},
                                           {{"--frames", "-3"}, "whole number"},
                                           {{"--seed", "0"}, "from 1"},
                                           {{"--wat"}, "unknown option '--wat'"},
                                           {{"--size", "big"}, "WIDTHxHEIGHT"},
                                           {{"--size", "10x10"}, "64 to 8192"},
                                           {{"--sample", "nope"}, "unknown sample 'nope'"},
                                           {{"--screenshot"}, "needs a file name"}}) {
        std::string err;
        EXPECT_EQ(RunGame(c.args, &err), 2) << c.args[0];
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    EXPECT_EQ(RunGame({"--help"}), 0);
}

bool IsPng(const std::string& path) {
    std::string bytes = ReadAll(path);
    return bytes.size() > 1000 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

TEST(MergeverseCli, WritesScreenshotsHeadlessAndInAWindow) {
    testsupport::TempDir dir;
    std::string err;
    ASSERT_EQ(RunGame({"--headless", "--sample", "ui", "--size", "270x480", "--frames", "10", "--screenshot",
                       dir.File("headless.png"), "--data-dir", dir.Path()},
                      &err),
              0)
        << err;
    EXPECT_TRUE(IsPng(dir.File("headless.png")));
    ASSERT_EQ(RunGame({"--sample", "ui", "--size", "270x480", "--frames", "3", "--screenshot",
                       dir.File("window.png"), "--data-dir", dir.Path()},
                      &err),
              0)
        << err;
    EXPECT_TRUE(IsPng(dir.File("window.png")));
}

TEST(MergeverseCli, AScreenshotThatCannotBeWrittenFailsWithTheReason) {
    testsupport::TempDir dir;
    std::string err;
    EXPECT_EQ(RunGame({"--headless", "--size", "270x480", "--frames", "2", "--screenshot",
                       dir.File("no-such-folder/shot.png"), "--data-dir", dir.Path()},
                      &err),
              1);
    EXPECT_NE(err.find("cannot write the screenshot"), std::string::npos) << err;
}

}  // namespace
