/*
 * Covers two jobs of the configuration manager: reading a text of several sheets into a pending
 * holder, and choosing which text the game runs. The first group of tests works on a bare manager.
 * The second drives the headless game through start, download and restart, where the shipped text
 * competes with the copy in the settings store and with downloads, mainly by version number. The
 * helpers derive their texts from the shipped file by changing single cells, so a test departs
 * from a good configuration only in the point it is about.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/time.h"
#include "game/config/config.h"
#include "game/config/config_manager.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/time/time_manager.h"
#include "game/ui/force_upgrade_dialog.h"
#include "game/ui/ui_manager.h"
#include "platform/settings_store.h"
#include "tests/support/headless_game.h"

namespace {

using game::ConfigManager;

const std::string kFailed = "Config Import Failed! Please check logs for sheet formatting errors.";

// Reads in binary mode, so line breaks stay as they are on disk. A file that cannot be opened
// gives an empty text, which WithSetting then reports.
std::string ShippedText() {
    std::ifstream in(std::string(MV_TEST_SOURCE_DIR) + "/assets/config.tsv", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `text` with the Settings row `name` holding `value`.
std::string WithSetting(std::string text, const std::string& name, const std::string& value) {
    // The TABs on both sides make only a whole cell match, not a longer name that contains this
    // one.
    const std::string key = "\t" + name + "\t";
    size_t at = text.find(key);
    EXPECT_NE(at, std::string::npos) << name;
    // In a row such as TRUE, ConfigVersion, int, 4 the search resumes at int; the TAB after it
    // ends the type cell, and the value 4 starts one further.
    size_t valueStart = text.find('\t', at + key.size()) + 1;
    size_t valueEnd = text.find_first_of("\t\n", valueStart);
    return text.replace(valueStart, valueEnd - valueStart, value);
}

// The shipped text as configuration version `version`.
std::string Version(int version) {
    return WithSetting(ShippedText(), "ConfigVersion", std::to_string(version));
}

// `text` with the first cell after the marker of the first data line of its
// third sheet replaced by "bad".
std::string WithBadThirdSheet(std::string text) {
    // Finds the first marker, then steps on twice. The text must hold three sheets and a
    // switched-on row in the third.
    size_t sheet = text.find("ConfigSheetName=");
    for (int i = 1; i < 3; ++i) sheet = text.find("ConfigSheetName=", sheet + 1);
    // LF, TRUE and TAB are 1 + 4 + 1 = 6 characters, so this is the start of the next cell.
    size_t cell = text.find("\nTRUE\t", sheet) + 6;
    return text.replace(cell, text.find('\t', cell) - cell, "bad");
}

// Counts the announcements of a new configuration, which lets a test tell a text that was adopted
// from one that only arrived.
struct UpdateCounter {
    int count = 0;
    void OnConfigUpdated() { ++count; }
};

// --- Reading texts (bare components: no scene, no settings store) ---

class ConfigTextReadingTest : public ::testing::Test {
protected:
    ConfigTextReadingTest() {
        manager.Verbose = true;
        manager.game = &root;
        root.ConfigManager = &manager;
    }
    // Call only after a parse, as it dereferences the pending holder.
    const game::Config& Pending() const { return *manager.PendingConfig(); }

    engine::CaptureLogSink log;
    game::Game root;
    ConfigManager manager;
};

const std::string kSettings = "Header\tName\tType\tValue\nType\tstring\tstring\tstring\n";

TEST_F(ConfigTextReadingTest, ReadsSheetsAfterEveryMarkerWhateverTheLineBreaks) {
    // Cut at the markers, this gives four pieces: the notes, Settings, Gizmos and Extras. The
    // first line of each is its name, ended by LF, CR LF or CR. Names without an importer are
    // logged but do not fail the text, and they too count in LastReadSheets, so Gizmos is at index
    // 2.
    const std::string text =
        "notes for the team\nConfigSheetName=Settings\r\n" + kSettings +
        "TRUE\tConfigVersion\tint\t4\nConfigSheetName=Gizmos\rHeader\tGizmoType\tName\n"
        "Type\tGizmoType\tstring\nTRUE\tBumper\tBumper\nConfigSheetName=Extras\n";
    ASSERT_TRUE(manager.ParseConfigTextToPendingConfig(text));
    EXPECT_EQ(Pending().ConfigVersion, 4);
    ASSERT_EQ(Pending().GizmoConfigList.size(), 1u);
    EXPECT_EQ(Pending().GizmoConfigList[0].Name, "Bumper");
    EXPECT_EQ(log.Count("Unhandled sheet name: notes for the team"), 1);
    EXPECT_EQ(log.Count("Unhandled sheet name: Extras"), 1);
    ASSERT_EQ(manager.LastReadSheets().size(), 4u);
    EXPECT_EQ(manager.LastReadSheets()[2].Rows, 1);
}

TEST_F(ConfigTextReadingTest, ASheetReadTwiceKeepsOnlyItsLastCopy) {
    const std::string gizmos = "ConfigSheetName=Gizmos\nHeader\tGizmoType\nType\tGizmoType\n";
    ASSERT_TRUE(manager.ParseConfigTextToPendingConfig(gizmos + "TRUE\tBumper\nTRUE\tLazer\n" +
                                                       gizmos + "TRUE\tSeeker\n"));
    ASSERT_EQ(Pending().GizmoConfigList.size(), 1u);
    EXPECT_EQ(Pending().GizmoConfigList[0].GizmoType, game::GizmoType::Seeker);
}

TEST_F(ConfigTextReadingTest, AnEmptyTextReadsAsAnEmptyHolder) {
    // Success alone does not prove a usable configuration: the holder here still has version 0.
    EXPECT_TRUE(manager.ParseConfigTextToPendingConfig(""));
    EXPECT_EQ(Pending().ConfigVersion, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ConfigTextReadingTest, ASheetWithoutALineBreakSpoilsTheText) {
    // Without a line break the sheet's name cannot be told from its table.
    EXPECT_FALSE(manager.ParseConfigTextToPendingConfig("ConfigSheetName=Settings"));
    EXPECT_FALSE(manager.ParseConfigTextToPendingConfig("Service Unavailable"));
}

TEST_F(ConfigTextReadingTest, AFailingSheetStopsTheReading) {
    const std::string text = WithBadThirdSheet(ShippedText());
    EXPECT_FALSE(manager.ParseConfigTextToPendingConfig(text));
    const auto& sheets = manager.LastReadSheets();
    ASSERT_EQ(sheets.size(), 3u) << "the sheets after the failing one are not read";
    EXPECT_TRUE(sheets[0].Succeeded && sheets[1].Succeeded);
    EXPECT_FALSE(sheets[2].Succeeded);
    EXPECT_EQ(log.Count("Failed to parse Id of [bad] as [int] in ObjectConfig, row 2"), 1);
    EXPECT_EQ(log.Count(kFailed), 1);
}

TEST_F(ConfigTextReadingTest, TheFastVersionIsTheFirstRunOfDigits) {
    const std::string noVersion = "Failed to extract version number, config may be corrupt!";
    struct Case {
        std::string text;
        int32_t version;
        bool error;
    };
    // The function does not look for the name ConfigVersion: x007y8 gives 7, the first run of
    // digits. A real text must therefore have no digit before its version. No digits, or a number
    // beyond int32 such as 99999999999, gives 0 and the error line.
    for (const Case& c :
         std::vector<Case>{{"ConfigSheetName=Settings\n...ConfigVersion\tint\t12\tv3", 12, false},
                           {"x007y8", 7, false},
                           {"", 0, true},
                           {"no digits at all", 0, true},
                           {"v99999999999", 0, true}}) {
        log.Clear();
        EXPECT_EQ(ConfigManager::FastConfigVersion(c.text), c.version) << c.text;
        EXPECT_EQ(log.Count(noVersion), c.error ? 1 : 0) << c.text;
    }
}

TEST(ConfigAppVersionTest, ComparesTheAppVersionAsADecimal) {
    struct Case {
        const char* app;
        float minimum;
        bool allowed;
    };
    // 1.1f is really about 1.10000002, so a plain comparison would turn app 1.1 away. The parts
    // are not compared one by one: 1.25 is below 1.3. A third part is ignored, 1.2.3 counting as
    // 1.2, and a version without a number is let through.
    for (const Case& c :
         std::vector<Case>{{"1.0", 1.0f, true},
                           {"1.1", 1.1f, true},  // a float minimum must not outgrow its text
                           {"1.0", 1.1f, false},
                           {"1.25", 1.3f, false},
                           {"2", 1.5f, true},
                           {"1.2.3", 1.2f, true},
                           {"1.2.3", 1.3f, false},
                           {"dev", 9.0f, true}})
        EXPECT_EQ(ConfigManager::AppVersionAllows(c.app, c.minimum), c.allowed)
            << c.app << " vs " << c.minimum;
}

// --- Choosing and adopting texts (the headless game) ---

class ConfigManagerTest : public ::testing::Test {
protected:
    // The time scale is global and the upgrade test leaves it at 0, which would carry over into
    // later tests.
    ~ConfigManagerTest() override { engine::Time::SetTimeScale(1); }

    // With start false the game is built but not started, so a test can fill the settings store
    // before the texts are compared.
    static testsupport::HeadlessGameOptions Options(std::string shipped, bool developer = false,
                                                    bool start = true) {
        testsupport::HeadlessGameOptions o;
        o.verbose = true;
        o.developerBuild = developer;
        o.configText = std::move(shipped);
        o.start = start;
        return o;
    }
    static ConfigManager& Manager(testsupport::HeadlessGame& g) { return *g.Game().ConfigManager; }
    static std::string Stored(testsupport::HeadlessGame& g) {
        return g.Host().Settings().GetString(ConfigManager::ConfigDataStoreKey, "");
    }
    // The tests call this after the start, so the adoption at start-up is not counted.
    static void Listen(testsupport::HeadlessGame& g, UpdateCounter& counter) {
        g.Game().EventManager->onConfigUpdated.Subscribe(&counter, &UpdateCounter::OnConfigUpdated);
    }
};

TEST_F(ConfigManagerTest, TheFirstStartRunsTheShippedTextAndStoresIt) {
    testsupport::HeadlessGame g(Options(Version(5)));
    EXPECT_EQ(g.Game().Config->ConfigVersion, 5);
    EXPECT_EQ(Stored(g), Version(5));
    Manager(g).ClearStoredConfigData();
    EXPECT_FALSE(Manager(g).HasStoredConfigText());
}

TEST_F(ConfigManagerTest, AHigherDownloadReplacesTheConfigAtOnceAndWinsTheNextStart) {
    testsupport::HeadlessGame g(Options(Version(5)));
    UpdateCounter updates;
    Listen(g, updates);
    Manager(g).OnConfigDownloaded(Version(6));
    EXPECT_EQ(g.Game().Config->ConfigVersion, 6);
    EXPECT_EQ(updates.count, 1);
    EXPECT_EQ(Stored(g), Version(6));

    g.Restart();
    EXPECT_EQ(g.Game().Config->ConfigVersion, 6) << "the stored copy beats the older shipped text";
    EXPECT_EQ(g.Log().Count("Using stored config version 6 (shipped version 5)"), 1);
}

TEST_F(ConfigManagerTest, AnAppUpdateShippingAHigherVersionBeatsTheStoredCopy) {
    testsupport::HeadlessGame g(Options(Version(7), false, false));
    // Must be in place before Start, which makes the choice between the two texts.
    g.Host().Settings().SetString(ConfigManager::ConfigDataStoreKey, Version(6));
    g.Start();
    EXPECT_EQ(g.Game().Config->ConfigVersion, 7);
    EXPECT_EQ(Stored(g), Version(7));
    EXPECT_EQ(g.Log().Count("Using shipped config version 7 (stored version 6)"), 1);
}

TEST_F(ConfigManagerTest, TheSameVersionIsAdoptedAgainOnlyInADeveloperBuild) {
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer build" : "ordinary build");
        testsupport::HeadlessGame g(Options(Version(5), developer));
        UpdateCounter updates;
        Listen(g, updates);
        // Adopting a text puts another holder in place, so the address shows it even when the
        // version stays 5.
        const game::Config* before = g.Game().Config;
        Manager(g).OnConfigDownloaded(Version(5));
        EXPECT_EQ(updates.count, developer ? 1 : 0);
        EXPECT_EQ(g.Game().Config != before, developer);
        // The time is set in both builds: a text that was read counts as a download even if it is
        // not adopted.
        EXPECT_EQ(g.Game().PlayerData->LastConfigDownloadTime,
                  g.Game().TimeManager->TrustedGameTimestamp());
        EXPECT_EQ(Manager(g).IsConfigStale(), developer)
            << "fresh, but a developer build always checks";
    }
}

TEST_F(ConfigManagerTest, ADownloadThatIsNoConfigChangesNothingButItsTime) {
    testsupport::HeadlessGame g(Options(Version(5)));
    UpdateCounter updates;
    Listen(g, updates);
    // The text has line breaks, so it reads as one unhandled sheet and yields no version that
    // beats 5. The download time still moves, which puts off the next check by the full timeout.
    Manager(g).OnConfigDownloaded("<html>\n<body>Bad gateway</body>\n");
    EXPECT_EQ(g.Game().Config->ConfigVersion, 5);
    EXPECT_EQ(updates.count, 0);
    EXPECT_EQ(g.Log().Count("Unhandled sheet name: <html>"), 1);
    EXPECT_GT(g.Game().PlayerData->LastConfigDownloadTime, 0);
    EXPECT_NEAR(Manager(g).TimeUntilStale(), g.Game().Config->ConfigUpdateTimeout, 1);
}

TEST_F(ConfigManagerTest, ADownloadWithABadThirdSheetIsRefusedAsAWhole) {
    testsupport::HeadlessGame g(Options(Version(5)));
    UpdateCounter updates;
    Listen(g, updates);
    const game::Config* before = g.Game().Config;
    // Version 6 would win if the text could be read, so the bad cell alone is the reason for the
    // refusal.
    Manager(g).OnConfigDownloaded(WithBadThirdSheet(Version(6)));
    EXPECT_EQ(g.Game().Config, before);
    EXPECT_EQ(g.Game().Config->ConfigVersion, 5);
    EXPECT_EQ(updates.count, 0);
    EXPECT_EQ(Stored(g), Version(5));
    EXPECT_EQ(g.Game().PlayerData->LastConfigDownloadTime, 0) << "a refused text is no download";
    EXPECT_EQ(g.Log().Count("Failed to parse Id of [bad] as [int] in ObjectConfig, row 2"), 1);
    EXPECT_EQ(g.Log().Count(kFailed), 1);
}

TEST_F(ConfigManagerTest, ATextForANewerAppStopsTheGameNowAndAtTheNextStart) {
    testsupport::HeadlessGame g(Options(Version(5)));
    std::string shownMessage, shownUrl;
    EXPECT_FALSE(Manager(g).IsUpgradeRequired());
    Manager(g).onUpgradeRequired = [&](const std::string& message, const std::string& url) {
        shownMessage = message;
        shownUrl = url;
    };
    // The app runs as 1.0, below the 2.5 asked for here. The text is adopted and stored all the
    // same, which is why the restart stops the game again.
    Manager(g).OnConfigDownloaded(WithSetting(Version(6), "MinClientVersionAndroid", "2.5"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(Manager(g).IsUpgradeRequired());
    EXPECT_EQ(shownMessage, ConfigManager::UpgradeMessage);
    EXPECT_EQ(shownUrl, g.Game().Config->AndroidAppUrl);
    EXPECT_FALSE(shownUrl.empty());
    EXPECT_EQ(
        g.Log().Count(
            "App version 1.0 is below the minimum version 2.5 of this config; the app must be "
            "upgraded."),
        1);
    EXPECT_EQ(g.Game().Config->ConfigVersion, 6)
        << "the game holds the text that asks for the upgrade";

    g.Restart();
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the stored text still asks for a newer app";
    EXPECT_TRUE(Manager(g).IsUpgradeRequired());
    // The dialog has to appear while the time scale is 0.
    g.Frames(60);
    ASSERT_NE(g.Game().UIManager->ForceUpgradeDialog, nullptr);
    EXPECT_TRUE(g.Game().UIManager->ForceUpgradeDialog->IsShowing())
        << "the player sees why the game stands still";
}

TEST_F(ConfigManagerTest, AStoredCopyThatNoLongerReadsGivesWayToTheShippedText) {
    testsupport::HeadlessGame g(Options(Version(5), false, false));
    // Version 9 beats the shipped 5, so the stored copy is tried first and its bad third sheet
    // forces the fallback. The shipped text then also replaces it in the store.
    g.Host().Settings().SetString(ConfigManager::ConfigDataStoreKey, WithBadThirdSheet(Version(9)));
    g.Start();
    EXPECT_EQ(g.Game().Config->ConfigVersion, 5);
    EXPECT_EQ(Stored(g), Version(5));
    EXPECT_EQ(g.Log().Count("The stored config could not be read; using the shipped config."), 1);
}

}  // namespace
