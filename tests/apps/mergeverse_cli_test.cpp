#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

// Runs the game binary with `args`; returns its exit status and stderr.
int RunGame(const std::vector<std::string>& args, std::string* errOut = nullptr) {
    testsupport::TempDir tmp;
    std::string errFile = tmp.File("stderr.txt");
    std::vector<std::string> full = {MV_GAME_BINARY};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, full[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (errOut) {
        std::ifstream in(errFile);
        std::stringstream s;
        s << in.rdbuf();
        *errOut = s.str();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int CountLines(const std::string& text, const std::string& line) {
    int n = 0;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) n += l == line ? 1 : 0;
    return n;
}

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
