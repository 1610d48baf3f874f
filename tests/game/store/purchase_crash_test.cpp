// Store purchases killed at random moments: every start after a kill finds
// each purchase either paid and granted, or neither.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "game/files/data_file_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_copies.h"
#include "platform/settings_store.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

bool ReadSome(int fd, std::string& into, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    into.append(buffer, static_cast<size_t>(n));
    return true;
}

TEST(PurchaseCrash, KilledAroundPurchasesTheNextStartHasEachPaidAndGrantedOrNeither) {
    testsupport::TempDir dir;
    std::mt19937 rng(20261224);
    // The child buys 50 Merge Coins for 10 Gems, from 100000 Gems.
    constexpr int kWorth = 100000 * 5;
    int lastGems = 100000;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string child = MV_SAVE_CRASH_CHILD;
        std::string folder = dir.Path();
        std::string mode = "purchases";
        char* argv[] = {child.data(), folder.data(), mode.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, child.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string lines;
        while (lines.find('\n') == std::string::npos)
            if (!ReadSome(out[0], lines, 20000)) break;
        ASSERT_NE(lines.find('\n'), std::string::npos) << "the child never bought";
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(out[0]);

        game::DataFileManager files;
        files.DataPath = dir.Path();
        auto settings = platform::OpenSqliteSettingsStore(dir.File("settings.sqlite"), nullptr);
        ASSERT_TRUE(settings);
        game::SaveCopies copies(files, *settings);
        game::SaveCopies::LoadResult loaded = copies.Load();
        ASSERT_TRUE(loaded.text);
        game::GameStateData state;
        ASSERT_TRUE(game::FromJson(*loaded.text, state, nullptr));
        const game::PlayerPropertiesData& p = state.PlayerData;
        // Paid and granted together: the Gems and the coins always add up.
        EXPECT_EQ(p.Gems * 5 + p.MergeCoins, kWorth) << p.Gems << " " << p.MergeCoins;
        EXPECT_LE(p.Gems, lastGems) << "a purchase the last start had is never lost";
        lastGems = p.Gems;
        if (HasFailure()) break;
    }
    EXPECT_LT(lastGems, 100000) << "the child bought something";
}

}  // namespace
