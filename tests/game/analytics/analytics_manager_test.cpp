/*
 * Checks what the game reports to its analytics sink, record by record as parsed JSON. Most tests
 * run a headless game whose sink is a recorder: they change the player's data, log an event or
 * raise a game event, then read the records back. Attribution milestones arrive in the same sink
 * and are told apart by their type. The last test uses the host's file sink instead and waits for
 * its thread to write.
 */
#include "game/analytics/analytics_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "game/analytics/attribution_manager.h"
#include "game/core/event_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/review/privacy_manager.h"
#include "tests/support/headless_game.h"
#include "tests/support/recording_services.h"

namespace {

using nlohmann::json;

// The sink is declared before the game because the game holds a pointer to it: members are
// destroyed in reverse, so the game goes first.
struct AnalyticsFixture : ::testing::Test {
    testsupport::RecordingAnalyticsSink sink;
    std::unique_ptr<testsupport::HeadlessGame> game;

    void SetUp() override {
        testsupport::HeadlessGameOptions options;
        options.analytics = &sink;
        game = std::make_unique<testsupport::HeadlessGame>(options);
        game->Frames(2);
        // Drops whatever the start and the first two frames sent, so each test counts only its own
        // records.
        sink.Clear();
    }
    // Parses the records afresh on every call, so a vector taken earlier does not grow with later
    // events. A record that is not valid JSON throws and fails the test.
    std::vector<json> Records() const {
        std::vector<json> out;
        for (const std::string& r : sink.Records()) out.push_back(json::parse(r));
        return out;
    }
    game::Game& G() { return game->Game(); }
};

TEST(AnalyticsEventName, IsTheEnumerationNameInLowerCaseWithUnderscores) {
    EXPECT_EQ(game::AnalyticsEventName(game::AnalyticsEvent::FileManagersLoadError),
              "file_managers_load_error");
    EXPECT_EQ(game::AnalyticsEventName(game::AnalyticsEvent::ErrorIdleIncomeNegative),
              "error_idle_income_negative");
    EXPECT_EQ(game::AnalyticsEventName(game::AnalyticsEvent::VideoAdRewarded), "video_ad_rewarded");
}

// One record: its id, time, name, user and typed properties, and the user
// properties as they were at that moment.
TEST_F(AnalyticsFixture, AnEventIsOneRecordWithTypedPropertiesAndTheStateOfThatMoment) {
    G().SetMergeCoins(7);
    G().AnalyticsManager->LogEvent(game::AnalyticsEvent::VideoAdRewarded,
                                   {{"ad_placement", "IdleIncome2x"}, {"success", true}});
    // Changed between the two events: the first record must still say 7 and the second 9, which
    // fails if the properties are gathered when read and not when logged.
    G().SetMergeCoins(9);
    // The overload taking a string expects the enumerator's name, not the underscored one that
    // ends up in the record.
    G().AnalyticsManager->LogEvent("NewObjectUnlocked", {{"object_id", 3}});

    std::vector<json> records = Records();
    ASSERT_EQ(records.size(), 2u);
    const json& a = records[0];
    EXPECT_EQ(a["type"], "event");
    EXPECT_EQ(a["name"], "video_ad_rewarded");
    EXPECT_EQ(a["user_id"], G().PlayerData->PlayerId);
    EXPECT_FALSE(a["user_id"].get<std::string>().empty());
    EXPECT_EQ(a["properties"], json({{"ad_placement", "IdleIncome2x"}, {"success", true}}));
    // Two frames at 60 a second are 0.0333 s, cut to whole milliseconds.
    EXPECT_EQ(a["time"], "2027-01-01T00:00:00.033Z");  // two frames into the fixture's clock
    EXPECT_EQ(a["user_properties"]["merge_coin_balance"], 7);
    EXPECT_EQ(records[1]["name"], "new_object_unlocked");
    EXPECT_EQ(records[1]["properties"]["object_id"], 3);
    EXPECT_EQ(records[1]["user_properties"]["merge_coin_balance"], 9);
    EXPECT_NE(a["event_id"], records[1]["event_id"]);
    // 36 characters is the length of a UUID in text: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(a["event_id"].get<std::string>().size(), 36u);
}

TEST_F(AnalyticsFixture, UserPropertiesCoverThePlayersStateWithNoIncomeAsNoNumber) {
    G().AnalyticsManager->LogEvent(game::AnalyticsEvent::OfflineSession);
    json u = Records().at(0)["user_properties"];
    // Pins the full set, so adding or removing a user property means changing this number too.
    EXPECT_EQ(u.size(), 32u);
    EXPECT_TRUE(u["income_rate_log10"].is_null());  // log10(0): JSON has no infinity
    // log10(1) = 0: a multiplier of 1 is a real number, unlike the missing income above.
    EXPECT_EQ(u["prestige_multiplier_log10"], 0.0);
    EXPECT_EQ(u["ios_privacy_has_permission"], true);
    EXPECT_EQ(u["install_date_iso"], "2027-01-01");
    EXPECT_EQ(u["session_count"], G().PlayerData->SessionCount);
}

TEST_F(AnalyticsFixture, AnUnknownEventNameSendsNothingAndWarns) {
    G().AnalyticsManager->LogEvent("NoSuchEvent");
    EXPECT_TRUE(sink.Records().empty());
    EXPECT_EQ(game->Log().CountContaining("Not an analytics event, nothing sent: 'NoSuchEvent'"),
              1);
}

// Milestones by token: the listed counts send their token, others nothing.
TEST_F(AnalyticsFixture, AttributionMilestonesSendTheirTokensAtTheListedCountsOnly) {
    game::AttributionManager& attribution = *G().AttributionManager;
    ASSERT_TRUE(attribution.IsStarted());
    // Asked with count because operator[], used further down, would insert an empty token for a
    // missing name and hide the gap.
    ASSERT_EQ(attribution.AttributionEventCodes.count("ad_view_25"), 1u);
    struct Case {
        int32_t adsViewed;
        bool sends;
    };
    // 1 and 25 are listed milestones; 6 and 26 show that neither a count in between nor one just
    // past a milestone sends.
    for (Case c : {Case{1, true}, Case{6, false}, Case{25, true}, Case{26, false}}) {
        sink.Clear();
        // The handler takes the count from the player's statistics, so it is set before the event
        // is raised.
        G().PlayerData->Stats.AdsViewed = c.adsViewed;
        G().EventManager->onVideoAdRewarded.Raise();
        std::vector<json> records = Records();
        // Stops the test on a wrong count, since records[0] below needs one to exist.
        ASSERT_EQ(records.size(), c.sends ? 1u : 0u) << c.adsViewed;
        if (!c.sends) continue;
        EXPECT_EQ(records[0]["type"], "attribution");
        EXPECT_EQ(records[0]["name"], "ad_view_" + std::to_string(c.adsViewed));
        EXPECT_EQ(records[0]["properties"]["token"],
                  attribution.AttributionEventCodes["ad_view_" + std::to_string(c.adsViewed)]);
    }
    // Every unlock while the highest ever id is 5 sends it again.
    sink.Clear();
    // The event carries no id; what is sent depends on the highest id stored when it is raised.
    // Two raises at 5 and one at 6 therefore leave two records.
    G().PlayerData->HighestEverObjectIdUnlocked = 5;
    G().EventManager->onObjectUnlocked.Raise();
    G().EventManager->onObjectUnlocked.Raise();
    G().PlayerData->HighestEverObjectIdUnlocked = 6;
    G().EventManager->onObjectUnlocked.Raise();
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Records()[1]["name"], "unlock_object_5");

    sink.Clear();
    attribution.TrackCustomEvent("");
    attribution.TrackCustomEvent("never_listed");
    EXPECT_TRUE(sink.Records().empty());
    EXPECT_EQ(game->Log().CountContaining("no token for the event 'never_listed'"), 1);
}

// The desktop has no tracking prompt: asking stores the service's answer
// (not determined) over whatever was stored.
TEST_F(AnalyticsFixture, ATrackingPromptStoresTheAttributionServicesAnswer) {
    // Stores a status other than the expected answer first, so that the 0 read below can only come
    // from the prompt.
    game::PrivacyManager::StorePermissionStatus(3);
    ASSERT_EQ(game::PrivacyManager::PermissionStatus(), 3);
    game::PrivacyManager::PromptForTrackingPermission(*G().AttributionManager);
    EXPECT_EQ(game::PrivacyManager::PermissionStatus(), 0);
    // A status of 0 still counts as permission here, so the answer must not be read as a refusal.
    EXPECT_TRUE(game::PrivacyManager::HasPermission());
}

// The host's own sink: the game's records reach the data folder's file,
// written by the sink's thread soon after.
TEST(AnalyticsEventFile, TheGamesEventsReachTheFileInTheDataFolder) {
    testsupport::HeadlessGame g{{.eventFile = true}};
    g.Game().AnalyticsManager->LogEvent(game::AnalyticsEvent::PrestigeStarted);
    const std::string path = host::GameHost::EventFilePath(g.DataDir());
    std::string text;
    // Polls because another thread writes the file: up to 500 rounds of 10 ms, about five seconds,
    // ending as soon as the event is found. The file is reopened each round, and one that does not
    // exist yet just reads as empty text.
    for (int i = 0; i < 500 && text.find("prestige_started") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(path);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(text.find("\"name\":\"prestige_started\""), std::string::npos) << text;
}

}  // namespace
