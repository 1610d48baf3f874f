/*
 * Runs the built game as a child process and judges it by what it leaves behind: exit status,
 * stderr, log, save and screenshots, mostly in a temporary data folder. RunGame waits for the game
 * to end, while StartGame hands back a process id that the test itself must signal and then reap
 * with waitpid. Tests of a running game poll its data folder to learn how far it has got before
 * they signal it. Saves are read through the save tool by ShownSave, so these tests know its JSON
 * keys but not the file format. Status 0 means a normal end, 1 a refused start or a failed
 * screenshot, 2 bad arguments.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_lock.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::CountLines;
using testsupport::ReadWholeFile;

// Runs the game binary with `args`; returns its exit status (and its stderr).
int RunGame(const std::vector<std::string>& args, std::string* errOut = nullptr) {
    testsupport::ProgramRun run = testsupport::RunProgram(MV_GAME_BINARY, args);
    // Filled in before the caller's assertion is decided, so the same assertion can stream it as
    // its failure message.
    if (errOut) *errOut = run.err;
    return run.status;
}

std::string ReadAll(const std::string& path) {
    return ReadWholeFile(path);
}

// Still the C library's variable despite the unnamed namespace, because C linkage makes the name
// denote one object in whatever namespace it is declared. StartGame passes it on so that the child
// gets this process's environment.
extern "C" char** environ;

// Starts the game binary with `args` and returns at once; its output is dropped.
pid_t StartGame(const std::vector<std::string>& args) {
    std::vector<std::string> full = {MV_GAME_BINARY};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers reach into the strings of `full`, so they are taken after its last insertion:
    // growing the vector could move the strings. `full` must also outlive the posix_spawn call.
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With /dev/null on all three descriptors the child reads end of file at once and cannot block
    // on a pipe that nobody empties.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns an error number and may leave the pid undefined on failure, so it is set
    // to -1 again. Callers must check for a positive pid first: kill(-1, ...) would signal every
    // process this user may signal.
    if (posix_spawn(&pid, MV_GAME_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits (a minute at most, for a loaded machine) until `path` holds the line `line`.
bool WaitForLine(const std::string& path, const std::string& line) {
    // 6000 rounds of 10 ms make the minute. The file is read anew in each round because the game
    // is still writing it.
    for (int i = 0; i < 6000; ++i) {
        if (CountLines(ReadAll(path), line) > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The save the game would load, as the save tool shows it.
nlohmann::json ShownSave(const std::string& dir) {
    testsupport::ProgramRun show = testsupport::RunProgram(MV_SAVE_TOOL_BINARY, {"show", dir});
    // A failed tool gives a null value here, and unreadable output gives a discarded one below
    // because exceptions are turned off. Neither is an object, so callers assert is_object()
    // before they look up a key.
    if (show.status != 0) return {};
    return nlohmann::json::parse(show.out, nullptr, false);
}

TEST(MergeverseCli, HeadlessRunOf600FramesResumesOnceAndSuspendsOnce) {
    testsupport::TempDir dir;
    ASSERT_EQ(RunGame({"--headless", "--frames", "600", "--data-dir", dir.Path()}), 0);
    std::string log = ReadAll(dir.File("mergeverse.log"));
    // Exact counts: a second suspend on the way out would fail the test just as a missing one
    // would.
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

TEST(MergeverseCli, TerminationSignalsQuitThroughTheGameAndSaveItsProgress) {
    struct Case {
        bool headless;
        int signal;
    };
    for (const Case& c : std::vector<Case>{
             {true, SIGTERM}, {true, SIGHUP}, {true, SIGINT}, {false, SIGHUP}, {false, SIGTERM}}) {
        SCOPED_TRACE(std::string(c.headless ? "headless, " : "window, ") + strsignal(c.signal));
        testsupport::TempDir dir;
        // A billion frames will not run out during the test, so it is the signal that ends the
        // game.
        std::vector<std::string> args = {"--frames", "1000000000", "--data-dir", dir.Path()};
        if (c.headless) args.insert(args.begin(), "--headless");
        pid_t pid = StartGame(args);
        ASSERT_GT(pid, 0);
        bool started = WaitForLine(dir.File("mergeverse.log"), "Game resumed");
        // Let a few frames pass, so that there is time played to save even
        // on a loaded machine where the first frame comes late.
        if (started) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // A game that did not get going is killed outright, so that the waitpid below cannot hang.
        // The assertion on `started` waits until the child is reaped, so a failure leaves no
        // process behind.
        kill(pid, started ? c.signal : SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(started);
        // A signal left to its default action would end the process without an exit status.
        // WIFEXITED therefore shows that the game caught it and returned from its own quit path.
        ASSERT_TRUE(WIFEXITED(status))
            << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::string log = ReadAll(dir.File("mergeverse.log"));
        EXPECT_EQ(CountLines(log, "Game suspended"), 1) << log;
        nlohmann::json save = ShownSave(dir.Path());
        ASSERT_TRUE(save.is_object());
        EXPECT_EQ(save["a"]["j"], 1) << "one session";
        EXPECT_GT(save["a"]["k"].get<double>(), 0) << "the time played is in the save";
    }
}

TEST(MergeverseCli, AKilledGameKeepsWhatItsAutosaveWrote) {
    testsupport::TempDir dir;
    pid_t pid = StartGame(
        {"--headless", "--no-tutorial", "--frames", "1000000000", "--data-dir", dir.Path()});
    ASSERT_GT(pid, 0);
    // Headless frames run much faster than real time, so the first autosave
    // (after 30 s of play) comes soon; nothing else saves before the end.
    bool saved = false;
    for (int i = 0; i < 6000 && !saved; ++i) {
        saved = std::filesystem::exists(dir.File("SaveGameState1000.txt"));
        if (!saved) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // SIGKILL cannot be caught, so no suspend or quit code runs and the save read below must have
    // been on disk already.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_TRUE(saved);
    nlohmann::json save = ShownSave(dir.Path());
    ASSERT_TRUE(save.is_object());
    // The bound lies 0.1 s under the autosave's 30 s, so a sum of frame times that ends just short
    // still passes.
    EXPECT_GE(save["a"]["k"].get<double>(), 29.9) << "the time played up to the autosave";
}

TEST(MergeverseCli, ARefusedStartLeavesTheLogOfTheGameThatHoldsTheFolder) {
    testsupport::TempDir dir;
    const std::string log = "the running game's log\n";
    std::ofstream(dir.File("mergeverse.log")) << log;
    std::string why;
    // This process plays the running game by holding its lock. `lock` has to stay in scope for
    // both runs, or the second start would find the folder free.
    auto lock = platform::FileLock::TryAcquire(dir.File("settings.sqlite.lock"), &why);
    ASSERT_TRUE(lock) << why;
    for (bool headless : {true, false}) {
        std::vector<std::string> args = {"--frames", "1", "--data-dir", dir.Path()};
        if (headless) args.insert(args.begin(), "--headless");
        std::string err;
        EXPECT_EQ(RunGame(args, &err), 1);
        EXPECT_NE(err.find("is in use"), std::string::npos) << err;
        EXPECT_EQ(ReadAll(dir.File("mergeverse.log")), log);
        // The old log must be neither overwritten nor moved aside, so a refused start has to stop
        // before it opens its own log.
        EXPECT_FALSE(std::filesystem::exists(dir.File("mergeverse.log.1")));
    }
}

TEST(MergeverseCli, AReadOnlyDataFolderIsReportedAsReadOnly) {
    testsupport::TempDir dir;
    std::string data = dir.File("data");
    std::filesystem::create_directory(data);
    std::string err;
    int status = 0;
    if (geteuid() == 0) {
        // Permissions do not stop root: the game runs as nobody instead, for
        // whom a folder of root's is read-only.
        ::chmod(dir.Path().c_str(), 0755);
        testsupport::ProgramRun run = testsupport::RunProgram(
            "/usr/bin/setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", MV_GAME_BINARY,
                                 "--headless", "--frames", "1", "--data-dir", data});
        // 127 is the usual status for a command that could not be run, and setpriv names itself in
        // its own errors. In both cases the game did not start, so there is nothing to judge.
        if (run.status == 127 || run.err.find("setpriv") != std::string::npos)
            GTEST_SKIP() << run.err;
        status = run.status;
        err = run.err;
    } else {
        ::chmod(data.c_str(), 0555);
        status = RunGame({"--headless", "--frames", "1", "--data-dir", data}, &err);
        ::chmod(data.c_str(), 0755);
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("is read-only"), std::string::npos) << err;
    // A held folder is refused with status 1 too, so the wording is what tells the player which of
    // the two problems to solve.
    EXPECT_EQ(err.find("in use"), std::string::npos) << err;
}

TEST(MergeverseCli, BadArgumentsExitWithStatusTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Malformed and out-of-range values need different messages: "big" is no size at all, while
    // "10x10" reads well but lies below 64.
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
    // The first 8 bytes are the PNG signature. The size test comes on top because a file cut off
    // after its header would carry the signature too.
    return bytes.size() > 1000 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

TEST(MergeverseCli, WritesScreenshotsHeadlessAndInAWindow) {
    testsupport::TempDir dir;
    std::string err;
    ASSERT_EQ(RunGame({"--headless", "--sample", "ui", "--size", "270x480", "--frames", "10",
                       "--screenshot", dir.File("headless.png"), "--data-dir", dir.Path()},
                      &err),
              0)
        << err;
    EXPECT_TRUE(IsPng(dir.File("headless.png")));
    // Both runs share the data folder, but each writes its own picture, so the headless one cannot
    // stand in for a window that drew nothing.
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
    // The parent folder does not exist, so the write must fail, and the run has to report that in
    // its status instead of ending with 0.
    EXPECT_EQ(RunGame({"--headless", "--size", "270x480", "--frames", "2", "--screenshot",
                       dir.File("no-such-folder/shot.png"), "--data-dir", dir.Path()},
                      &err),
              1);
    EXPECT_NE(err.find("cannot write the screenshot"), std::string::npos) << err;
}

}  // namespace
