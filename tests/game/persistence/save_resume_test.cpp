/*
 * Checks that a game comes back from its stored copies: an encrypted file in the data folder and
 * the same JSON as plain text in the settings. Most tests build a HeadlessGame, let it save by
 * quitting or pausing, change the copies through Copies, then restart and compare what was loaded,
 * logged and counted. Edits for the next start come after Quit, because quitting saves and would
 * overwrite them. Later tests cover the defaults of a new player, saves with parts missing, and
 * the income credited for time away, where a fake time server follows the fixture's clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/bonus_income_manager.h"
#include "game/economy/idle_income_dialog.h"
#include "game/economy/income_tracker.h"
#include "game/files/crypto_util.h"
#include "game/files/data_file_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/record_json.h"
#include "game/persistence/resume_manager.h"
#include "game/persistence/save_manager.h"
#include "game/ui/save_notice.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "platform/crypto/crypto.h"
#include "platform/files.h"
#include "platform/ntp_client.h"
#include "tests/support/full_disk.h"
#include "tests/support/headless_game.h"

namespace {

using Type = platform::PlatformEvent::Type;
// Selects the passphrase for the save file, both when a test writes that file and when it decrypts
// what the game wrote.
constexpr auto kSave = game::DataFileId::SaveGameState;
constexpr double kDay = 86400;

// The data folder's two copies, seen from a test.
struct Copies {
    // Held by reference, so a Copies must not outlive its fixture. The folder and the settings are
    // asked for anew on each call, which lets one Copies serve both before and after a restart.
    testsupport::HeadlessGame& hg;

    std::string FilePath() const { return hg.DataDir() + "/SaveGameState1000.txt"; }
    std::string Settings() const {
        return hg.Host().Settings().GetString(game::PersistenceManager::SaveMirrorKey);
    }
    // Takes plain JSON, since this copy is not encrypted. The explicit Save pushes the edit out at
    // once, so a test need not count on a later save before it restarts.
    void SetSettings(const std::string& text) const {
        hg.Host().Settings().SetString(game::PersistenceManager::SaveMirrorKey, text);
        hg.Host().Settings().Save();
    }
    void DeleteSettings() const {
        hg.Host().Settings().DeleteKey(game::PersistenceManager::SaveMirrorKey);
        hg.Host().Settings().Save();
    }
    // A file that is missing or cannot be read gives "", so this cannot tell an absent save from
    // an empty one.
    std::string File() const { return platform::ReadFile(FilePath()).value_or(""); }
    void SetFileRaw(const std::string& text) const {
        // ASSERT_TRUE returns only from this helper, not from the test that called it; the test is
        // marked failed but runs on. It also requires the enclosing function to return void.
        ASSERT_TRUE(platform::WriteFileAtomic(FilePath(), text, nullptr));
    }
    // Stores the JSON the way the game does. With a different passphrase the result is still
    // well-formed Base64 but cannot be decrypted under the game's own, which is how the tests
    // separate a bad key from bad text. If encryption gives no value, value() throws and ends the
    // test.
    void SetFile(const std::string& json,
                 const std::string& pass = game::DataFileManager::PassPhrase(kSave)) const {
        SetFileRaw(game::CryptoUtil::Encrypt(json, pass).value());
    }
    void DeleteFile() const { std::filesystem::remove(FilePath()); }
};

// Builds the JSON of a save with only the fields that matter when two copies are compared. A
// sessionCount of 0 marks a game never resumed, and a saveSequence of 0 stands for a build that
// did not count saves, which leaves savedAt to decide between the copies.
std::string StateWithGems(int gems, int sessionCount, int saveSequence = 0, double savedAt = 0) {
    game::GameStateData s;
    s.PlayerData.Gems = gems;
    s.PlayerData.SessionCount = sessionCount;
    s.SaveSequence = saveSequence;
    s.PlayerData.LastTrustedTimestamp = savedAt;
    s.PlayerData.PlayerId = "loaded";
    return game::ToJson(s);
}

// A time server that follows the device clock, for absences within one process.
struct ClockNtp : platform::NtpClient {
    // Set after construction: the fixture that owns the clock is itself built with a pointer to
    // this server, so the clock does not exist yet when the server does.
    const platform::DeviceClock* clock = nullptr;
    std::optional<double> RequestUnixTime(const std::string&, std::string* error) override {
        if (clock == nullptr) {  // not connected yet: the first resume asks the shipped servers
            if (error != nullptr) *error = "not connected";
            return std::nullopt;
        }
        return clock->UtcNowSeconds();
    }
};

// Each row gets its own fixture, so event counts start afresh. The game saves 111 Gems, the row
// changes one or both copies, and the next process shows which copy won. In the first two rows the
// changed copy carries save count 1000, far above the one or so saves behind the untouched copy,
// so it wins whichever side it is on.
TEST(LoadOrder, EveryFallbackOfTheTwoCopies) {
    struct Row {
        const char* what;
        std::function<void(const Copies&)> prepare;
        int gems;        // what the next process starts with; -1: a new game
        int loadErrors;  // FileManagersLoadError events
    };
    // Every row starts from a saved game with 111 Gems in both copies.
    const Row rows[] = {
        {"a newer file copy is preferred",
         [](const Copies& c) { c.SetFile(StateWithGems(222, 3, 1000)); }, 222, 0},
        {"a newer settings copy is preferred",
         [](const Copies& c) { c.SetSettings(StateWithGems(333, 3, 1000)); }, 333, 0},
        {"copies of a build that did not count saves: the later save time",
         [](const Copies& c) {
             // Both save counts are 0, so they cannot decide and the times do: 6000 is later than
             // 5000, and the settings copy with 333 Gems is loaded.
             c.SetFile(StateWithGems(222, 3, 0, 5000));
             c.SetSettings(StateWithGems(333, 3, 0, 6000));
         },
         333, 0},
        {"a settings copy that does not read beside a whole file",
         [](const Copies& c) { c.SetSettings("{broken"); }, 111, 0},
        {"deleting the file leaves the game intact through the settings copy",
         [](const Copies& c) { c.DeleteFile(); }, 111, 0},
        {"a file that is not Base64",
         [](const Copies& c) { c.SetFileRaw("garbage, not the save"); }, 111, 1},
        {"a file cut in its last block",
         [](const Copies& c) {
             // The cut is made in the decoded bytes, which are then encoded again. The text stays
             // valid Base64, so the failure comes from decryption, where five missing bytes leave
             // the last block incomplete, and not from decoding as in the row above.
             auto bytes = platform::crypto::Base64Decode(c.File()).value();
             bytes.resize(bytes.size() - 5);
             c.SetFileRaw(platform::crypto::Base64Encode(bytes.data(), bytes.size()));
         },
         111, 1},
        {"a file under another passphrase",
         [](const Copies& c) { c.SetFile(StateWithGems(222, 3), "another passphrase"); }, 111, 1},
        {"a file that decrypts but does not read as a game state",
         [](const Copies& c) { c.SetFile(R"({"a":{"r":"many"}})"); }, 111, 1},
        {"a file of a game never resumed",
         [](const Copies& c) { c.SetFile(StateWithGems(222, 0)); }, 111, 0},
        {"no copy at all: a new game",
         [](const Copies& c) {
             // An absent file is no load error: this row expects a new game and an event count of
             // 0.
             c.DeleteFile();
             c.DeleteSettings();
         },
         -1, 0},
        {"no file and a settings copy that does not read: a new game",
         [](const Copies& c) {
             // The event tells of a save file that fails to load. A settings copy that does not
             // read leaves the count at 0, even here where nothing else can be loaded.
             c.DeleteFile();
             c.SetSettings("{broken");
         },
         -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testsupport::HeadlessGame hg;
        hg.Game().SetGems(111);
        // Quitting writes both copies, so it has to come before the row's changes.
        hg.Quit();
        Copies copies{hg};
        // Makes sure the quit really stored 111 Gems, kept under the key "r". Without this a row
        // expecting 111 could fail for reasons unrelated to its own damage.
        ASSERT_NE(copies.Settings().find("\"r\":111"), std::string::npos);
        row.prepare(copies);

        game::Game& g = hg.Restart(60);
        bool fresh = g.PersistenceManager->ResumeManager->IsNewInstall();
        // A negative gems value is the table's mark for a new game, so the flag is checked for
        // every row and the amount only for rows that load something.
        EXPECT_EQ(fresh, row.gems < 0);
        if (row.gems >= 0) {
            EXPECT_EQ(g.Gems(), row.gems);
        }
        EXPECT_EQ(hg.Analytics().Count("file_managers_load_error"), row.loadErrors);
    }
}

// The files of the data folder whose names start with `prefix`.
std::vector<std::string> Kept(const testsupport::HeadlessGame& hg, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(hg.DataDir()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path().string());
    return found;
}

// Each row damages a copy after the quit and hands back the damaged text. The restart must move
// that text into one separate file, name the file in the notice and the log, and leave it
// untouched while later saves replace the damaged copy.
TEST(KeptSaves, AnUnreadableCopyIsKeptAsideNeverOverwrittenAndThePlayerIsTold) {
    struct Row {
        const char* what;
        std::function<std::string(const Copies&)> damage;  // the damaged copy's stored text
        // Only the part before the varying suffix. Damaged settings text is kept as a file too,
        // under a name of its own, so the two kinds can be told apart in the folder.
        const char* keptAs;
        // False when the other copy still loads; the player then keeps the 111 Gems and is told
        // about the damaged copy all the same.
        bool newGame;
    };
    const Row rows[] = {
        {"the only copy, a file under another passphrase",
         [](const Copies& c) {
             c.DeleteSettings();
             c.SetFile(StateWithGems(222, 3), "another passphrase");
             return c.File();
         },
         "SaveGameState1000.txt.unreadable-", true},
        {"the only copy, a file cut in half",
         [](const Copies& c) {
             c.DeleteSettings();
             c.SetFileRaw(c.File().substr(0, c.File().size() / 2));
             return c.File();
         },
         "SaveGameState1000.txt.unreadable-", true},
        {"the only copy, a settings copy that does not read",
         [](const Copies& c) {
             c.DeleteFile();
             // The JSON breaks off after a complete "r":111. That value is not salvaged: the row
             // expects a new game with 0 Gems.
             c.SetSettings("{\"a\":{\"r\":111,");
             return c.Settings();
         },
         "GameState3.json.unreadable-", true},
        {"a damaged file beside a good settings copy",
         [](const Copies& c) {
             c.SetFileRaw("damaged");
             return c.File();
         },
         "SaveGameState1000.txt.unreadable-", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testsupport::HeadlessGame hg;
        hg.Game().SetGems(111);
        hg.Quit();
        Copies copies{hg};
        std::string damaged = row.damage(copies);

        game::Game& g = hg.Restart(60);
        EXPECT_EQ(g.PersistenceManager->ResumeManager->IsNewInstall(), row.newGame);
        EXPECT_EQ(g.Gems(), row.newGame ? 0 : 111);
        std::vector<std::string> kept = Kept(hg, row.keptAs);
        // Fatal on purpose, since kept[0] is used below.
        ASSERT_EQ(kept.size(), 1u);
        const std::string& notice = g.PersistenceManager->SaveNotice;
        EXPECT_NE(notice.find("kept as " + kept[0]), std::string::npos) << notice;
        EXPECT_EQ(hg.Log().Count(notice), 1) << "and in the log";

        // On screen for a while, then gone.
        engine::GameObject* canvas = hg.Host().Engine().scene().Find("Game/UI/SaveNoticeCanvas");
        ASSERT_NE(canvas, nullptr);
        game::SaveNotice& shown = *canvas->GetComponent<game::SaveNotice>();
        hg.Frames(1);
        EXPECT_TRUE(shown.Panel->activeInHierarchy());
        EXPECT_EQ(shown.Text->text, notice);

        // Each pause saves, so the damaged copy is overwritten by good ones here. That is the
        // moment when the kept file could be replaced or a second one made.
        for (int i = 0; i < 2; ++i) {
            hg.Send(Type::Pause);
            hg.Send(Type::Unpause);
        }
        EXPECT_EQ(Kept(hg, row.keptAs), kept) << "no second copy kept";
        EXPECT_EQ(platform::ReadFile(kept[0]).value_or(""), damaged) << "kept as it was";
        // One frame has already passed since the notice was found, so waiting the full kSeconds
        // from here goes beyond its time on screen.
        hg.Seconds(game::SaveNotice::kSeconds);
        EXPECT_FALSE(shown.Panel->activeInHierarchy());
        EXPECT_EQ(hg.Restart().PersistenceManager->SaveNotice, "") << "the new saves read";
    }
}

TEST(CarriedRecords, WhatThisBuildCannotRebuildSurvivesEverySaveByteForByte) {
    // Stored by another build: a member of the root and one of the player's
    // record that this build does not know, a placed gizmo (no gizmo kind is
    // built yet) and an object of a kind this configuration does not have.
    const std::vector<std::string> carried = {
        R"("zz":{"deep":[1,2.50,{"x":"\u00e9"}],"n":null,"s":"]},\"[ "})",
        R"("qq":1e5)",
        R"({"a":3,"b":{"x":1.5,"y":-2},"f":1,"g":2,"h":0.5,"i":123.25,"new":true})",
        R"({"a":9999,"b":{"x":10,"y":20},"later":[]})",
    };
    // Puts the pieces in four places: carried[1] inside the player's record, carried[3] in the
    // list "b" after an ordinary object, carried[2] alone in the list "c", and carried[0] at the
    // root.
    const std::string stored = R"({"a":{"j":4,"r":9,)" + carried[1] +
                               R"(},"b":[{"a":0,"b":{"x":0,"y":0}},)" + carried[3] + R"(],"c":[)" +
                               carried[2] + "]," + carried[0] + "}";
    testsupport::HeadlessGame hg;
    hg.Quit();
    Copies copies{hg};
    // With the file gone, the hand-written text is the only copy there is to load.
    copies.DeleteFile();
    copies.SetSettings(stored);

    game::Game& g = hg.Restart();
    EXPECT_EQ(g.Gems(), 9);
    EXPECT_EQ(g.MergeableObjectManager->AllObjects.size(), 1u)
        << "the object of an unknown kind is not made";
    // Cycles 0 and 1 save twice from the same running game, which would reveal pieces added again
    // on each save. Cycle 2 restarts first, so the game then reads text it wrote itself.
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        if (cycle == 2) hg.Restart();  // and from the saved text again
        hg.Send(Type::Pause);
        hg.Send(Type::Unpause);
        std::string saved = copies.Settings();
        for (const std::string& text : carried)
            EXPECT_NE(saved.find(text), std::string::npos) << text << "\n" << saved;
        EXPECT_EQ(game::CryptoUtil::Decrypt(copies.File(), game::DataFileManager::PassPhrase(kSave))
                      .value_or(""),
                  saved);
        game::GameStateData state;
        std::string error;
        ASSERT_TRUE(game::FromJson(saved, state, &error)) << error;
        EXPECT_EQ(state.Gizmos.size(), 1u) << "carried once, not once per save";
        // Both entries of "b" are still in the save, although only the one with the known kind
        // became an object in the running game.
        EXPECT_EQ(state.MergeableObjects.size(), 2u);
    }
}

TEST(SaveSequence, BothCopiesHoldTheSameJsonAndTheFileIsEncrypted) {
    testsupport::HeadlessGame hg;
    hg.Game().SetGems(42);
    // Execute returns the JSON it stored, so both copies can be compared with it directly.
    std::string json = hg.Game().PersistenceManager->SaveManager->Execute();
    Copies copies{hg};
    EXPECT_EQ(copies.Settings(), json);
    // A quoted key cannot occur in Base64 text, so finding one would mean the file had been
    // written in the clear.
    EXPECT_EQ(copies.File().find("\"r\""), std::string::npos);
    EXPECT_EQ(game::CryptoUtil::Decrypt(copies.File(), game::DataFileManager::PassPhrase(kSave))
                  .value_or(""),
              json);
    EXPECT_NE(json.find("\"r\":42"), std::string::npos);
}

// A failed file write must not stop the settings copy from being written. The folder still blocks
// the file's path at the restart, so the 77 Gems can only have come from the settings.
TEST(SaveSequence, AnUnwritableFileStillLeavesTheSettingsCopy) {
    testsupport::HeadlessGame hg;
    Copies copies{hg};
    copies.DeleteFile();
    std::filesystem::create_directory(copies.FilePath());  // nothing can be renamed over a folder
    hg.Game().SetGems(77);
    hg.Send(Type::Pause);
    EXPECT_EQ(hg.Analytics().Count("file_manager_save_error"), 1);
    EXPECT_NE(copies.Settings().find("\"r\":77"), std::string::npos);
    EXPECT_EQ(hg.Restart(10).Gems(), 77);
}

// Both copies fail on the first pause, giving one complaint and one event. After room is made, the
// counts must stay at 1 through further saves, and the last amount must really have reached the
// settings copy.
TEST(SaveSequence, AFullDiskThatEmptiesAgainSavesBothCopiesAndComplainsNoMore) {
    testsupport::FullDisk::Install();
    testsupport::HeadlessGame hg;
    Copies copies{hg};
    const std::string complaint = "The settings copy of the save was not written to disk.";
    copies.DeleteFile();
    std::filesystem::create_directory(copies.FilePath());  // the file cannot be replaced either
    testsupport::FullDisk::SetFull(true);
    hg.Game().SetGems(31);
    hg.Send(Type::Pause);
    EXPECT_EQ(hg.Log().Count(complaint), 1);
    EXPECT_EQ(hg.Analytics().Count("file_manager_save_error"), 1);

    testsupport::FullDisk::SetFull(false);
    std::filesystem::remove(copies.FilePath());
    hg.Send(Type::Unpause);
    // Two saves with different amounts: a repeated complaint would raise the count, and loading 33
    // at the end shows that the latest save arrived and not just the first one after the disk
    // emptied.
    for (int gems : {32, 33}) {
        hg.Game().SetGems(gems);
        hg.Send(Type::Pause);
        hg.Send(Type::Unpause);
    }
    EXPECT_EQ(hg.Log().Count(complaint), 1) << "the copy is written again";
    EXPECT_EQ(hg.Analytics().Count("file_manager_save_error"), 1);
    copies.DeleteFile();  // the settings copy alone must carry the last save
    EXPECT_EQ(hg.Restart().Gems(), 33);
}

// Leaves the copies at different ages: the file still holds 10 Gems from the first pause, while
// the settings hold 20 from the second. The next start must pick the later one and say so in the
// log.
TEST(SaveSequence, AFailedFileWriteAfterAGoodOneLoadsTheNewerSettingsCopy) {
    testsupport::HeadlessGame hg;
    Copies copies{hg};
    hg.Game().SetGems(10);
    hg.Send(Type::Pause);
    hg.Send(Type::Unpause);
    // Remembered to prove that the failed write leaves the earlier file unchanged, character for
    // character.
    std::string file = copies.File();
    // The temporary file cannot be made, so the old save file stays as it was.
    std::string temporary = hg.DataDir() + "/.SaveGameState1000.txt.tmp";
    std::filesystem::create_directory(temporary);
    hg.Game().SetGems(20);
    hg.Send(Type::Pause);
    EXPECT_EQ(hg.Analytics().Count("file_manager_save_error"), 1);
    EXPECT_EQ(copies.File(), file);
    // Cleared before the restart, so that the next process can write its file again.
    std::filesystem::remove(temporary);

    game::Game& g = hg.Restart(60);
    EXPECT_EQ(g.Gems(), 20);
    EXPECT_EQ(
        hg.Log().Count("Loaded the settings copy of the save: it is newer than the save file."), 1);
}

// Adding two largest doubles gives infinity, which JSON cannot express as a number. Energy and the
// lifetime total therefore have to stop at the largest finite value, whether the energy is set
// directly or comes from claimed idle income.
TEST(SaveSequence, EnergyStopsAtTheLargestNumberAndSoComesBack) {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    constexpr double kMax = std::numeric_limits<double>::max();
    g.SetEnergy(kMax);
    g.SetEnergy(g.Energy() + kMax);  // earning past it
    EXPECT_EQ(g.Energy(), kMax);
    EXPECT_EQ(g.PlayerData->Stats.EnergyGenerated, kMax);
    g.PlayerData->UnclaimedIdleIncome = kMax;
    g.IncomeTracker->ClaimIdleIncome(2);
    EXPECT_EQ(g.Energy(), kMax);
    // Compared exactly: the saved digits must read back as the same double, neither a little
    // smaller nor rounded up to infinity.
    EXPECT_EQ(hg.Restart().Energy(), kMax);
}

// The first save has neither objects nor income and is accepted. The second has income but still
// no objects, a pair that cannot both be right, so the save is refused and the copies from the
// first one remain.
TEST(SaveSequence, NoObjectsWithIncomeAboveZeroIsRefusedAndTheCopiesStay) {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    game::SaveManager& save = *g.PersistenceManager->SaveManager;
    Copies copies{hg};

    // A fresh prestige: no objects and no income; that is a state worth keeping.
    g.SetGems(5);
    std::string stored = save.Execute();
    EXPECT_NE(stored.find("\"r\":5"), std::string::npos);
    std::string file = copies.File();

    g.SetGems(6);
    // Gives the game an income rate without any object behind it. The message below shows the rate
    // shortened, 12345.6 as 12.3k.
    g.IncomeTracker->IdleIncomeTracker.SetMovingAverage(12345.6);
    // A refusal is reported through the return value: the word "Error" takes the place of the
    // JSON.
    EXPECT_EQ(save.Execute(), "Error");
    const std::string message =
        "Corrupt state due to object count (0) and income rate (12.3k), skipping save!";
    EXPECT_EQ(hg.Analytics().Count("error_corrupt_game_state", "fail_message", message), 1);
    EXPECT_EQ(hg.Log().Count(message), 1);
    // Still the text with 5 Gems; the change to 6 has not reached either copy.
    EXPECT_EQ(copies.Settings(), stored);
    EXPECT_EQ(copies.File(), file);
}

TEST(ResumeSequence, ANewPlayerStartsFromTheConfiguredDefaults) {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    EXPECT_TRUE(g.PersistenceManager->ResumeManager->IsNewInstall());
    EXPECT_EQ(g.PlayerData->PlayerId.size(), 36u);
    EXPECT_EQ(g.PlayerIdShort(), g.PlayerData->PlayerId.substr(0, 8));
    EXPECT_EQ(g.PlayerData->InstallTimestamp, testsupport::HeadlessGame::kStartClock);

    // The configuration is changed while the game runs, and the defaults are then requested
    // directly. They must follow the current configuration; the running player's own data was made
    // earlier.
    game::Config& config = *g.Config;
    config.StartingEnergy = 12.5;
    config.StartingGems = 30;
    config.StartingMergeCoins = 4;
    config.IncomeGraphDataPoints = 3;
    config.PowerConfigList.resize(3);
    for (int i = 0; i < 3; ++i) config.PowerConfigList[i].Name = "power " + std::to_string(i);
    // These are indexes into PowerConfigList, in order and with repeats allowed: {2, 0, 2} gives
    // "power 2", "power 0" and a second entry for "power 2".
    config.StartingPowers = {2, 0, 2};
    game::GameStateData d = g.PersistenceManager->ResumeManager->GetDefaultGameData();
    const game::PlayerPropertiesData& p = d.PlayerData;
    EXPECT_EQ(p.Energy, 12.5);
    EXPECT_EQ(p.Gems, 30);
    EXPECT_EQ(p.MergeCoins, 4);
    EXPECT_EQ(p.TutorialState, game::TutorialState::TutorialStart);
    EXPECT_EQ(p.PrestigeMultiplier, 1);
    EXPECT_EQ(p.ObjectBuyMultiplier, 1);
    EXPECT_EQ(p.LastTrustedTimestamp, 0);
    EXPECT_NE(p.PlayerId, g.PlayerData->PlayerId) << "a new id each time";
    ASSERT_EQ(d.PowerStateData.size(), 3u);
    EXPECT_EQ(d.PowerStateData[0].PowerConfig.Name, "power 2");
    EXPECT_EQ(d.PowerStateData[1].PowerConfig.Name, "power 0");
    EXPECT_EQ(d.PowerStateData[2].PowerState, game::PowerState::Ready);
    EXPECT_EQ(d.IncomeGraphData.YMax, 1);
    // One "0" for each of the three configured data points, kept as text.
    EXPECT_EQ(d.IncomeGraphData.DataValues, (std::vector<std::string>{"0", "0", "0"}));
}

// Damage in one part must not cost the player the rest of the save: the 9 Gems survive in every
// row. A graph with a single bad value is replaced whole, so its stored maximum of 50 gives way to
// the default 1.
TEST(ResumeSequence, MissingOrUnreadablePartsAreFilledFromTheDefaults) {
    struct Row {
        const char* what;
        const char* json;
        double yMax;  // 1: the new player's graph was filled in
    };
    const Row rows[] = {
        {"no \"j\" and no \"k\"", R"({"a":{"j":4,"r":9}})", 1},
        {"a graph value that is no number",
         R"({"a":{"j":4,"r":9},"j":{"a":0,"b":50,"c":["1","x"]}})", 1},
        {"a readable graph stays",
         R"({"a":{"j":4,"r":9},"j":{"a":0,"b":50,"c":["1","2.5"]},"k":[{"a":"g"}]})", 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testsupport::HeadlessGame hg;
        hg.Quit();
        Copies copies{hg};
        copies.DeleteFile();
        copies.SetSettings(row.json);
        game::Game& g = hg.Restart();
        const game::GameStateData& data = *g.PersistenceManager->GameData;
        EXPECT_EQ(g.Gems(), 9);
        EXPECT_EQ(data.IncomeGraphData.YMax, row.yMax);
        // Only the row with the readable graph also stores "k", with one entry, so its maximum of
        // 50 serves here to recognise that row.
        EXPECT_EQ(data.TestGroupData.size(), row.yMax == 50 ? 1u : 0u);
    }
}

TEST(ResumeSequence, SetRawPlayerDataStoresOnlyAGameState) {
    testsupport::HeadlessGame hg;
    game::ResumeManager& resume = *hg.Game().PersistenceManager->ResumeManager;
    hg.Quit();  // the developer option reloads the scene without a save of its own
    Copies copies{hg};
    std::string before = copies.Settings();
    // Two kinds of refusal: well-formed JSON with text where a number belongs, then text that is
    // not JSON at all. Neither may touch the stored copy.
    EXPECT_FALSE(resume.SetRawPlayerData("{\"a\":{\"r\":\"lots\"}}"));
    EXPECT_FALSE(resume.SetRawPlayerData("clipboard junk"));
    EXPECT_EQ(copies.Settings(), before);

    ASSERT_TRUE(resume.SetRawPlayerData(StateWithGems(500, 2)));
    copies.DeleteSettings();  // the file copy alone must carry it
    EXPECT_EQ(hg.Restart().Gems(), 500);
}

// The state of the fixture's game before an absence within one process: the
// trusted clock follows the device clock through a time server.
struct Absence {
    // Declared before the fixture, which takes its address. Members are destroyed in reverse
    // order, so the server also outlives the game that asks it for the time.
    ClockNtp ntp;
    testsupport::HeadlessGame hg{{.ntp = &ntp}};
    game::Game& g = hg.Game();

    // The rate is income per second, set directly so that no objects are needed. The cap is one
    // day, and the idle dialog has a threshold of 300 seconds. The server name is only a
    // placeholder to be asked, since ClockNtp ignores it.
    explicit Absence(double rate) {
        ntp.clock = &hg.Clock();
        g.Config->NTPServers = {"time.test"};
        g.Config->MaxTimeAway = static_cast<float>(kDay);
        g.Config->MinTimeAwayForIdleDialog = 300;
        g.IncomeTracker->IdleIncomeTracker.SetMovingAverage(rate);
    }
    // The clock moves between the two events, so the pause records the time before the absence and
    // the return sees the time after it. The time server reads the same clock and agrees on the
    // length.
    void Away(double seconds) {
        hg.Send(Type::Pause);
        hg.Clock().Advance(seconds);
        hg.Send(Type::Unpause);
    }
};

TEST(IdleIncome, TimeAwayIsOfferedUpToTheCapAndCountedInFull) {
    struct Row {
        double away;
        double earned;
        bool dialog;
    };
    // At 2 per second, three days away earn only the capped day, 2 × 86400 = 172800, while the
    // duration is reported as the full 259200 seconds. An absence of 100 seconds is under the 300
    // for the dialog, so its 200 is paid straight away.
    for (Row row : {Row{3 * kDay, 2 * kDay, true}, Row{100, 200, false}}) {
        SCOPED_TRACE(row.away);
        Absence a(2);
        double energy = a.g.Energy();
        a.Away(row.away);
        const game::PlayerPropertiesData& p = *a.g.PlayerData;
        EXPECT_EQ(a.g.UIManager->IdleIncomeDialog->IsShowing(), row.dialog);
        if (row.dialog) {
            // Held until collected: nothing is paid yet, the dialog shows it all.
            EXPECT_NEAR(p.UnclaimedIdleIncome, row.earned, 0.1) << "a frame or two either side";
            EXPECT_NEAR(p.UnclaimedIdleDuration, row.away, 0.1);
            EXPECT_NEAR(a.g.Energy(), energy, 1);
        } else {
            EXPECT_NEAR(a.g.Energy() - energy, row.earned, 0.1) << "claimed at once";
            EXPECT_EQ(p.UnclaimedIdleIncome, 0);
            EXPECT_EQ(p.UnclaimedIdleDuration, 0);
        }
    }
}

// A boost that was still running at the last save.
struct BoostLeft : game::BonusIncomeManager {
    // May be negative, for a boost that had already run out when the game was suspended.
    float seconds = 0;
    float BoostTimeRemainingOnSuspend() const override { return seconds; }
};

// Each tier lasts 3600 seconds and the highest one reached is used up first. With 5000 seconds
// left, 1400 lie in the second tier at ×3 and 3600 in the first at ×2; an absence of 10000 adds
// 5000 plain seconds, together 4200 + 7200 + 5000 = 16400. With 9000 left, 1800 lie in the top
// tier, so 1000 seconds away all count ×4.
TEST(IdleIncome, BoostTiersDrainFromTheTop) {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    game::ResumeManager& resume = *g.PersistenceManager->ResumeManager;
    BoostLeft boost;
    // Put back at the end of the test. The substitute is a local declared after the fixture and is
    // destroyed first, so the game would otherwise be left with a pointer to a dead object.
    game::BonusIncomeManager* real = g.BonusIncomeManager;
    g.BonusIncomeManager = &boost;
    g.Config->BonusIncomeTiers = {2, 3, 4};
    g.Config->BonusIncomeTierDuration = 3600;
    g.IncomeTracker->IdleIncomeTracker.SetMovingAverage(1.5);

    struct Row {
        float boost, away;
        double seconds;  // income in seconds of the plain rate
    };
    const Row rows[] = {
        {5000, 10000, 1400 * 3 + 3600 * 2 + 5000},  // the worked example: r × 16400
        {0, 10000, 10000},                          // no boost: r × time exactly
        {-50, 10000, 10000},                        // a boost that ran out before the save
        {9000, 1000, 1000 * 4},                     // all of the absence in the top tier
        {5000, 2000, 1400 * 3 + 600 * 2},
    };
    for (const Row& row : rows) {
        boost.seconds = row.boost;
        EXPECT_DOUBLE_EQ(resume.CalculateIdleIncome(row.away), 1.5 * row.seconds)
            << row.boost << " " << row.away;
    }
    // Taken before the negative absence, to show that none of the rows raised the event, not even
    // the one with a boost of -50.
    EXPECT_EQ(hg.Analytics().Count("error_idle_income_negative"), 0);
    boost.seconds = 0;
    EXPECT_EQ(resume.CalculateIdleIncome(-600), 0) << "time ran backwards";
    EXPECT_EQ(hg.Analytics().Count("error_idle_income_negative"), 1);
    g.BonusIncomeManager = real;
}

// The restarts come 4 and then 9 hours after the first event. The second is only 5 hours after the
// restart before it, yet it sends, so the eight hours run from the last event sent and not from
// the last resume. That time must therefore survive the saves.
TEST(ResumeSequence, ReturnFromIdleIsSentAtMostEveryEightHours) {
    testsupport::HeadlessGame hg;
    const std::string event = "return_from_idle";
    EXPECT_EQ(hg.Analytics().Count(event), 1) << "the first resume ever";
    EXPECT_EQ(hg.Game().PlayerData->LastSentSessionEventAt, testsupport::HeadlessGame::kStartClock);
    hg.Restart(4 * 3600);
    EXPECT_EQ(hg.Analytics().Count(event), 1);
    hg.Restart(5 * 3600);
    EXPECT_EQ(hg.Analytics().Count(event), 2);
}

}  // namespace
