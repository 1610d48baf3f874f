/*
 * Kills a saving child process again and again and checks that both copies of the save stay whole.
 * The child prints its Gem count after each finished save, so the last whole line is a lower bound
 * for what must be stored. Each round opens the same folder through SaveCopies, compares file and
 * settings copy with that count, and carries the loaded Gems into the next round, whose child must
 * go on from there.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "game/files/data_file_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_copies.h"
#include "platform/settings_store.h"
#include "tests/support/killable_child.h"
#include "tests/support/temp_dir.h"

namespace {

// The Gem count of the last whole line; -1 when there is none.
int LastCount(const std::string& lines) {
    // The kill can cut the output in the middle of a line, so text after the last line break is
    // ignored. For "12\n13\n1" end is 5 and start is 3, which gives 13.
    size_t end = lines.rfind('\n');
    if (end == std::string::npos) return -1;
    size_t start = lines.rfind('\n', end - 1);
    start = start == std::string::npos ? 0 : start + 1;
    return std::stoi(lines.substr(start, end - start));
}

// A text that fails to parse marks the test as failed but does not stop it, and the count returned
// then means nothing.
int Gems(const std::string& json) {
    game::GameStateData state;
    std::string error;
    EXPECT_TRUE(game::FromJson(json, state, &error)) << error;
    return state.PlayerData.Gems;
}

TEST(SaveCrash, KilledAtRandomMomentsTheNextStartFindsAWholeSave) {
    testsupport::TempDir dir;
    // The fixed seed repeats the same delays, each below 10 milliseconds. Where the kill lands
    // still depends on how the system schedules the child.
    std::mt19937 rng(20240611);
    int reloaded = 0;  // the Gems the previous round's reload found
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testsupport::KillableChild child({MV_SAVE_CRASH_CHILD, dir.Path()});
        ASSERT_TRUE(child.Started());

        // Once it is saving, let it run for a random while, then kill it.
        std::string lines;
        ASSERT_TRUE(child.ReadLine(lines, 20000)) << "the child never finished a save";
        // A new game starts with no Gems, so the first round expects 1.
        EXPECT_EQ(std::stoi(lines), reloaded + 1) << "the child started from the save we checked";
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 10000));
        child.Kill();
        // Lines may still wait in the pipe after the kill. Leaving them unread would make the
        // acknowledged count too low and the checks below fail wrongly.
        while (child.ReadSome(lines, 0)) {
        }
        const int acknowledged = LastCount(lines);

        // The last acknowledged save, or the one it was writing when killed.
        game::DataFileManager files;
        files.DataPath = dir.Path();
        auto settings = platform::OpenSqliteSettingsStore(dir.File("settings.sqlite"), nullptr);
        ASSERT_TRUE(settings);
        game::SaveCopies copies(files, *settings);
        game::SaveCopies::FileCopy file = copies.ReadFileCopy();
        ASSERT_TRUE(file.text) << file.error;
        int fileGems = Gems(*file.text);
        // The child may die after saving but before printing. With 41 as the last line, the copy
        // may hold 41 or 42, but nothing older or newer.
        EXPECT_TRUE(fileGems == acknowledged || fileGems == acknowledged + 1)
            << fileGems << " vs " << acknowledged;
        auto mirror = copies.ReadSettingsCopy();
        ASSERT_TRUE(mirror);
        // Checked apart from the file, since a kill between the two writes can leave the copies
        // one Gem apart.
        int mirrorGems = Gems(*mirror);
        EXPECT_TRUE(mirrorGems == acknowledged || mirrorGems == acknowledged + 1)
            << mirrorGems << " vs " << acknowledged;
        game::SaveCopies::LoadResult loaded = copies.Load();
        ASSERT_EQ(loaded.source, game::SaveCopies::Source::File);
        reloaded = Gems(*loaded.text);
        // Each round builds on the one before, so going on after a failure would only add
        // follow-up errors.
        if (HasFailure()) break;
    }
    int temporaries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        temporaries += entry.path().filename().string().find(".tmp") != std::string::npos ? 1 : 0;
    EXPECT_LE(temporaries, 1) << "crashes must not pile up half-written files";
}

}  // namespace
