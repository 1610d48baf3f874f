/*
 * Checks where trusted time comes from and how it moves on. The TrustedTime fixture wires a
 * TimeManager into a bare scene with a settable device clock and a scripted NTP client; Initialize
 * asks the configured servers in order and falls back on the device clock or the last saved time.
 * Frames then advance the network clock, while skipped seconds are kept apart and added to it to
 * give game time. One test uses real UDP sockets, and the last a whole headless game.
 */
#include "game/core/time_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/core/number_text.h"
#include "platform/device_clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/ntp_client.h"
#include "platform/ntp_udp_client.h"
#include "tests/support/fake_ntp_server.h"
#include "tests/support/headless_game.h"

namespace {

constexpr double kDevice = 1798761600.0;  // 2027-01-01
// 761600 s before kDevice, so a result shows which of the two clocks it came from.
constexpr double kNetwork = 1798000000.0;

// Answers by host name and notes who was asked.
struct ScriptedNtp : platform::NtpClient {
    // A host missing from here fails its request, so an empty map stands for having no network.
    std::map<std::string, double> answers;
    std::vector<std::string> asked;
    std::optional<double> RequestUnixTime(const std::string& host, std::string* error) override {
        asked.push_back(host);
        auto it = answers.find(host);
        if (it != answers.end()) return it->second;
        if (error) *error = "no answer in time";
        return std::nullopt;
    }
};

struct Counter {
    int calls = 0;
    void Count() { ++calls; }
};

// A time manager on its own: the game root, the event hub and a configuration.
class TrustedTime : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scene().FinishLoading();
        engine::GameObject& root = engine.scene().CreateObject("Game");
        game = &root.AddComponent<game::Game>();
        game->Config = &config;
        game->EventManager = &root.AddComponent<game::EventManager>();
        time = &engine.scene().CreateObject("TimeManager").AddComponent<game::TimeManager>();
        time->game = game;
        time->Ntp = &ntp;
        time->Verbose = true;
        game->EventManager->onNetworkTimestampFailed.Subscribe(&failed, &Counter::Count);
        config.NTPServers = {"a.example", "b.example", "c.example"};
    }

    // The backend and the clock come before the engine, which is handed pointers to both.
    platform::HeadlessBackend backend;
    platform::ManualDeviceClock clock{kDevice};
    engine::Engine engine{{.backend = &backend, .deviceClock = &clock}};
    engine::CaptureLogSink log;
    game::Config config;
    ScriptedNtp ntp;
    Counter failed;
    game::Game* game = nullptr;
    game::TimeManager* time = nullptr;
};

TEST_F(TrustedTime, ServersAreAskedInOrderUntilOneAnswers) {
    // c.example would answer too, five seconds later, so both the hosts asked and the value show
    // that the search ended at b.example.
    ntp.answers = {{"b.example", kNetwork}, {"c.example", kNetwork + 5}};
    time->Initialize(0);
    EXPECT_EQ(ntp.asked, (std::vector<std::string>{"a.example", "b.example"}));
    EXPECT_EQ(time->TrustedNetworkTimestamp(), kNetwork);
    EXPECT_EQ(log.Count("NTP Server Failed: a.example"), 1);
    EXPECT_EQ(log.Count("Using network time: 1798000000"), 1);
    EXPECT_EQ(failed.calls, 0);
}

TEST_F(TrustedTime, AQuietRunWarnsOfEachFailedServerAndSaysNoMore) {
    time->Verbose = false;
    time->Initialize(0);
    EXPECT_EQ(ntp.asked.size(), 3u);
    for (const char* host : {"a.example", "b.example", "c.example"})
        EXPECT_EQ(log.Count(std::string("NTP Server Failed: ") + host), 1) << host;
    EXPECT_FALSE(log.Contains("no answer in time"));
    EXPECT_FALSE(log.Contains("Network time failed"));
    EXPECT_EQ(time->TrustedNetworkTimestamp(), kDevice);
}

TEST_F(TrustedTime, WithoutAnswersTheDeviceClockServesFirstThenTheLastSave) {
    std::string error;
    EXPECT_FALSE(time->RequestNetworkDateTime(&error));
    EXPECT_EQ(error, "All NTP Servers Failed");

    // First resume of the process: the device clock.
    time->Initialize(0);
    EXPECT_EQ(time->TrustedNetworkTimestamp(), kDevice);
    EXPECT_EQ(log.Count("Network time failed for new player, using local timestamp."), 1);
    EXPECT_EQ(failed.calls, 0);

    // A later resume: the network time of the last save, and the event.
    time->SkippedTimeSeconds = 100;
    // The argument is game time and includes the 100 skipped seconds: the network clock gets 600 -
    // 100 = 500 past kDevice, and game time adds the 100 back.
    time->Initialize(kDevice + 600);
    EXPECT_EQ(time->TrustedNetworkTimestamp(), kDevice + 500);
    EXPECT_EQ(time->TrustedGameTimestamp(), kDevice + 600);
    EXPECT_EQ(failed.calls, 1);
    EXPECT_TRUE(log.Contains("Network time failed for existing player. Using last trusted timestamp. "));

    // A device clock set a day back reads as the last save's network time.
    clock.Set(kDevice - 86400);
    // The limit has risen from its constant to the network time just set, and LocalTimestamp
    // returns it in place of the earlier device reading.
    EXPECT_EQ(time->OldestValidTimestamp(), kDevice + 500);
    EXPECT_EQ(time->LocalTimestamp(), kDevice + 500);
    EXPECT_EQ(log.Count("Local timestamp: " + game::FormatGeneral(kDevice - 86400) + " is too old."), 1);
}

TEST_F(TrustedTime, AnswersNotLaterThanTheOldestValidTimeAreRejected) {
    EXPECT_EQ(time->OldestValidTimestamp(), game::TimeManager::kOldestValidTimestamp);
    // Exactly the limit, because a timestamp has to be later than it to count.
    ntp.answers = {{"a.example", game::TimeManager::kOldestValidTimestamp}};
    std::string error;
    EXPECT_FALSE(time->RequestNetworkTimestamp(&error));
    EXPECT_EQ(error, "Invalid Network Timestamp: 1694217600");
    EXPECT_EQ(log.Count("Network timestamp: 1694217600 is too old."), 1);
    EXPECT_EQ(ntp.asked.size(), 1u);  // the first answer counts, even a bad one
}

TEST_F(TrustedTime, FramesAdvanceTheNetworkClockAndTheSpeedPowerSkipsTime) {
    ntp.answers = {{"a.example", kNetwork}};
    time->Initialize(0);
    for (int i = 0; i < 60; ++i) engine.RunFrame();
    EXPECT_NEAR(time->TrustedNetworkTimestamp(), kNetwork + 1, 1e-3);

    backend.AddRealTime(3);  // one frame of three seconds: a stall, ignored
    engine.RunFrame();
    // The stall leaves the clock at + 1 instead of moving it to + 4.
    EXPECT_NEAR(time->TrustedNetworkTimestamp(), kNetwork + 1, 1e-3);

    time->TimeScale = 2;
    for (int i = 0; i < 60; ++i) engine.RunFrame();
    EXPECT_NEAR(time->TrustedNetworkTimestamp(), kNetwork + 2, 1e-3);
    // At double speed, the second's worth of frames adds one to the network clock, now + 2, and
    // one to the skipped time; game time is their sum, + 3.
    EXPECT_NEAR(time->SkippedTimeSeconds, 1, 1e-3);
    EXPECT_NEAR(time->TrustedGameTimestamp(), kNetwork + 3, 1e-3);
}

TEST_F(TrustedTime, RealRequestsPassASilentServerAndStopAtTheFirstAnswer) {
    // Three servers on one port at three loopback addresses.
    using testsupport::FakeNtpServer;
    // The other two servers reuse this one's port at their own addresses, because the client has a
    // single port setting for every host.
    FakeNtpServer silent(FakeNtpServer::Mode::Silent, 0, 0, "127.0.0.2");
    FakeNtpServer answering(FakeNtpServer::Mode::Answer, 3905000000u, 1u << 31, "127.0.0.3", silent.Port());
    FakeNtpServer spare(FakeNtpServer::Mode::Answer, 3905000000u, 0, "127.0.0.4", silent.Port());
    // Short limits keep the wait for the silent server to about a tenth of a second.
    platform::NtpUdpClient client({.port = silent.Port(), .sendTimeoutMs = 100, .receiveTimeoutMs = 100});
    time->Ntp = &client;
    config.NTPServers = {"no-such-host.invalid", "127.0.0.2", "127.0.0.3", "127.0.0.4"};
    time->Initialize(0);
    // NTP counts from 1900, 2208988800 s before 1970: 3905000000 less that is 1696011200, and a
    // fraction of 2^31 out of 2^32 is the half second.
    EXPECT_EQ(time->TrustedNetworkTimestamp(), 1696011200.5);
    EXPECT_EQ(silent.Requests(), 1);
    EXPECT_EQ(answering.Requests(), 1);
    EXPECT_EQ(spare.Requests(), 0);
    EXPECT_EQ(log.Count("NTP Server Failed: no-such-host.invalid"), 1);
    EXPECT_EQ(log.Count("NTP Server Failed: 127.0.0.2"), 1);
}

TEST(TrustedTimeInGame, ATimeSkipMovesGameTimeAndLeavesTheNetworkClock) {
    testsupport::HeadlessGame hg;
    game::TimeManager& tm = *hg.Game().TimeManager;
    double network = tm.TrustedNetworkTimestamp();
    double trusted = tm.TrustedGameTimestamp();
    EXPECT_EQ(network, testsupport::HeadlessGame::kStartClock);  // no time server: the device clock
    hg.Game().SkipGameTime(3600, game::SkipTimeIdleDialogBehavior::None);
    // No frame runs between the readings, so both clocks can be compared exactly.
    EXPECT_EQ(tm.TrustedNetworkTimestamp(), network);
    EXPECT_EQ(tm.TrustedGameTimestamp(), trusted + 3600);
}

}  // namespace
