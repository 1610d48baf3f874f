/*
 * Covers how the time manager settles on a time at a start or resume and how it keeps that time
 * moving. Initialize asks the configured servers in order; an answer later than the oldest valid
 * time is taken, an older one needs a second witness, and without a usable answer the device clock
 * or the last save steps in. The TrustedTime tests wire up a manager by hand with scripted answers
 * and a manual clock, one of them with UDP servers on loopback; the TrustedTimeInGame tests run a
 * whole headless game.
 */
#include "game/time/time_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/numbers/number_text.h"
#include "game/persistence/game_state_data.h"
#include "platform/device_clock.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/ntp_client.h"
#include "platform/ntp_udp_client.h"
#include "tests/support/chrony_server.h"
#include "tests/support/fake_ntp_server.h"
#include "tests/support/headless_game.h"

namespace {

constexpr double kDevice = 1798761600.0;  // 2027-01-01
// Lies 761600 s, almost nine days, before the device time, so a check for one clock cannot pass on
// the value of the other.
constexpr double kNetwork = 1798000000.0;

// Answers by host name and notes who was asked.
struct ScriptedNtp : platform::NtpClient {
    std::map<std::string, double> answers;
    std::vector<std::string> asked;
    std::optional<double> RequestUnixTime(const std::string& host, std::string* error) override {
        // Noted before the lookup, so that hosts which fail are in the list too.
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
    // Wires the manager to the game, the configuration and the scripted client but leaves
    // Initialize to the tests, which first choose the answers, the clock and the verbosity.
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

    // The backend and the clock stand before the engine because it is given their addresses;
    // members are destroyed in reverse order, so both outlive it.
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
    // The two answers differ by 5 s, so the timestamp itself also shows which server was used.
    ntp.answers = {{"b.example", kNetwork}, {"c.example", kNetwork + 5}};
    time->Initialize(0);
    EXPECT_EQ(ntp.asked, (std::vector<std::string>{"a.example", "b.example"}));
    EXPECT_EQ(time->TrustedNetworkTimestamp(), kNetwork);
    EXPECT_EQ(log.Count("NTP Server Failed: a.example"), 1);
    EXPECT_EQ(log.Count("Using network time: 1798000000"), 1);
    EXPECT_EQ(failed.calls, 0);
}

TEST_F(TrustedTime, AQuietRunWarnsOfEachFailedServerAndSaysNoMore) {
    // Only the line per failed server remains in the log; the reason given by the client and the
    // summary of the fallback appear with Verbose on.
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
    time->Initialize(kDevice + 600);
    EXPECT_EQ(time->TrustedNetworkTimestamp(), kDevice + 500);
    EXPECT_EQ(time->TrustedGameTimestamp(), kDevice + 600);
    EXPECT_EQ(failed.calls, 1);
    EXPECT_TRUE(
        log.Contains("Network time failed for existing player. Using last trusted timestamp. "));

    // A device clock set a day back reads as the last save's network time.
    clock.Set(kDevice - 86400);
    EXPECT_EQ(time->OldestValidTimestamp(), kDevice + 500);
    EXPECT_EQ(time->LocalTimestamp(), kDevice + 500);
    EXPECT_EQ(
        log.Count("Local timestamp: " + game::FormatGeneral(kDevice - 86400) + " is too old."), 1);
}

TEST_F(TrustedTime, AnswersNotLaterThanTheOldestValidTimeAreRejected) {
    EXPECT_EQ(time->OldestValidTimestamp(), game::TimeManager::kOldestValidTimestamp);
    // The answer equals the bound exactly, which pins the comparison: a time must be later than
    // the bound, not just reach it.
    ntp.answers = {{"a.example", game::TimeManager::kOldestValidTimestamp}};
    std::string error;
    EXPECT_FALSE(time->RequestNetworkTimestamp(&error));
    EXPECT_EQ(error, "Invalid Network Timestamp: 1694217600");
    EXPECT_EQ(log.Count("Network timestamp: 1694217600 is too old."), 1);
    EXPECT_EQ(ntp.asked.size(), 1u);  // the first answer counts, even a bad one
}

TEST_F(TrustedTime, AnAnswerBeforeASavedFutureCountsOnlyWithASecondWitness) {
    const double present = kNetwork;
    const double future = kNetwork + 4 * 365 * 86400.0;
    struct Row {
        const char* what;
        std::map<std::string, double> answers;
        double device;
        double network;    // the network clock after the resume
        const char* says;  // in the log
        size_t asked;
    };
    // The numbers fence in what counts as agreement. A device clock 30 s off is a witness and one
    // 600 s off is not; a server 3 s off is a witness and one 3600 s off is not. In the last row
    // the device clock is within a second of the answer, yet the fixed date rules it out before
    // another server is asked.
    const Row rows[] = {
        {"the device clock agrees",
         {{"a.example", present}},
         present + 30,
         present,
         "agrees with the device clock",
         1},
        {"a later server agrees, with a fresher answer",
         {{"a.example", present}, {"c.example", present + 3}},
         future,
         present + 3,
         "agrees with c.example: using 1798000003",
         3},
        {"nobody agrees: the answer is too old, and a cold start takes the saved future",
         {{"a.example", present}, {"b.example", present + 3600}},
         present + 600,
         future,
         "Network timestamp: 1798000000 is too old.",
         3},
        {"before the fixed date nothing counts",
         {{"a.example", game::TimeManager::kOldestValidTimestamp}},
         game::TimeManager::kOldestValidTimestamp + 1,
         future,
         "Network timestamp: 1694217600 is too old.",
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row needs a manager without a past, since a network time learned in one row would
        // bound the answers of the next.
        game::TimeManager& fresh =
            engine.scene().CreateObject("TimeManager").AddComponent<game::TimeManager>();
        fresh.game = game;
        fresh.Ntp = &ntp;
        fresh.Verbose = true;
        ntp.answers = row.answers;
        ntp.asked.clear();
        clock.Set(row.device);
        fresh.SkippedTimeSeconds = 50;
        // The 50 skipped seconds are part of the saved game time, so the network time of this save
        // is exactly `future`.
        fresh.Initialize(future + 50);  // saved in the future
        EXPECT_EQ(fresh.TrustedNetworkTimestamp(), row.network);
        EXPECT_EQ(ntp.asked.size(), row.asked);
        EXPECT_TRUE(log.Contains(row.says));
        // Once the present wins, the saved future bounds nothing any more.
        if (row.network != future) {
            EXPECT_EQ(fresh.OldestValidTimestamp(), row.network);
        }
        // Contains looks through the whole log, so a line left by an earlier row could satisfy a
        // later one.
        log.Clear();
    }
}

TEST_F(TrustedTime, FramesAdvanceTheNetworkClockAndTheSpeedPowerSkipsTime) {
    ntp.answers = {{"a.example", kNetwork}};
    time->Initialize(0);
    // Sixty frames make one second here, and the network clock moves on by the same amount without
    // asking a server again.
    for (int i = 0; i < 60; ++i) engine.RunFrame();
    EXPECT_NEAR(time->TrustedNetworkTimestamp(), kNetwork + 1, 1e-3);

    backend.AddRealTime(3);  // one frame of three seconds: a stall, ignored
    engine.RunFrame();
    EXPECT_NEAR(time->TrustedNetworkTimestamp(), kNetwork + 1, 1e-3);

    // At double speed these 60 frames pass two seconds of game time. One of them is real and goes
    // to the network clock, now at kNetwork + 2; the extra one goes to SkippedTimeSeconds, so game
    // time reads kNetwork + 2 + 1.
    time->TimeScale = 2;
    for (int i = 0; i < 60; ++i) engine.RunFrame();
    EXPECT_NEAR(time->TrustedNetworkTimestamp(), kNetwork + 2, 1e-3);
    EXPECT_NEAR(time->SkippedTimeSeconds, 1, 1e-3);
    EXPECT_NEAR(time->TrustedGameTimestamp(), kNetwork + 3, 1e-3);
}

TEST_F(TrustedTime, RealRequestsPassASilentServerAndStopAtTheFirstAnswer) {
    // Three servers on one port at three loopback addresses.
    using testsupport::FakeNtpServer;
    // The first server settles the port and the others take it over, because the client has a
    // single port for all hosts; only the address tells them apart.
    FakeNtpServer silent(FakeNtpServer::Mode::Silent, 0, 0, "127.0.0.2");
    // NTP counts seconds from 1900 and Unix from 1970, 2208988800 s later: 3905000000 - 2208988800
    // = 1696011200. The fraction is in units of 1 / 2^32 s, so 1 << 31 adds the half second
    // expected below.
    FakeNtpServer answering(FakeNtpServer::Mode::Answer, 3905000000u, 1u << 31, "127.0.0.3",
                            silent.Port());
    FakeNtpServer spare(FakeNtpServer::Mode::Answer, 3905000000u, 0, "127.0.0.4", silent.Port());
    platform::NtpUdpClient client(
        {.port = silent.Port(), .sendTimeoutMs = 100, .receiveTimeoutMs = 100});
    time->Ntp = &client;
    // The first two entries fail in different ways, one in the name lookup and one by running into
    // the receive timeout, and both must lead on to the next server.
    config.NTPServers = {"no-such-host.invalid", "127.0.0.2", "127.0.0.3", "127.0.0.4"};
    time->Initialize(0);
    EXPECT_EQ(time->TrustedNetworkTimestamp(), 1696011200.5);
    EXPECT_EQ(silent.Requests(), 1);
    EXPECT_EQ(answering.Requests(), 1);
    EXPECT_EQ(spare.Requests(), 0);
    EXPECT_EQ(log.Count("NTP Server Failed: no-such-host.invalid"), 1);
    EXPECT_EQ(log.Count("NTP Server Failed: 127.0.0.2"), 1);
}

// The shipped configuration with its time servers replaced.
std::string ConfigWithServers(const std::string& servers) {
    // An unreadable file gives an empty text, in which the key is not found, so that case and a
    // missing key both return an empty string.
    std::string text =
        platform::ReadFile(std::string(MV_TEST_SOURCE_DIR) + "/assets/config.tsv").value_or("");
    const std::string key = "\tNTPServers\tstring[]\t";
    size_t at = text.find(key);
    if (at == std::string::npos) return "";
    at += key.size();
    // Only the value up to the next tab is replaced, and the rest of the row stays. With no
    // further tab, the replacement runs to the end of the text.
    return text.replace(at, text.find('\t', at) - at, servers);
}

// Forwards to a real client once there is one; offline until then.
struct Network : platform::NtpClient {
    // Can be changed between two starts of the game, which keeps the same client pointer
    // throughout.
    platform::NtpClient* to = nullptr;
    std::optional<double> RequestUnixTime(const std::string& host, std::string* error) override {
        if (to != nullptr) return to->RequestUnixTime(host, error);
        if (error) *error = "offline";
        return std::nullopt;
    }
};

// The real clock of the machine, needed because the chrony server hands out real time; the checks
// against it allow 5 s for the time the test itself takes.
double Now() {
    return platform::SystemDeviceClock().UtcNowSeconds();
}

TEST(TrustedTimeInGame, AServerYearsAheadGivesWayToTheCorrectTimeAtTheNextStart) {
    testsupport::ChronyServer chrony;
    if (chrony.CouldNotStart()) GTEST_SKIP() << "no real time server to ask: " << chrony.Error();
    ASSERT_TRUE(chrony.IsRunning()) << chrony.Error();
    const double fourYears = 4 * 365 * 86400.0;
    // The server speaks NTP seconds, so 2208988800 is added to the Unix time before the four years
    // that put it ahead.
    auto ahead = std::make_unique<testsupport::FakeNtpServer>(
        testsupport::FakeNtpServer::Mode::Answer,
        static_cast<uint32_t>(Now() + 2208988800.0 + fourYears), 0, "127.0.0.2", chrony.Port());
    platform::NtpUdpClient client(
        {.port = chrony.Port(), .sendTimeoutMs = 500, .receiveTimeoutMs = 500});
    // The server that is ahead is listed first, so the first start takes its answer. No save
    // bounds the time yet, and a later time needs no witness.
    testsupport::HeadlessGame hg(
        {.configText = ConfigWithServers("127.0.0.2,127.0.0.1"), .ntp = &client});
    ASSERT_NEAR(hg.Game().TimeManager->TrustedNetworkTimestamp(), Now() + fourYears, 5);
    hg.Frames(2);

    // That server is gone, and the device clock is right: the next start
    // hears the present from the next server, older than the save.
    ahead.reset();
    hg.Clock().Set(Now());
    // Read before Restart, which replaces the game, so that it can be compared with the energy
    // after loading.
    double energy = hg.Game().Energy();
    game::Game& g = hg.Restart();
    EXPECT_NEAR(g.TimeManager->TrustedNetworkTimestamp(), Now(), 5);
    EXPECT_EQ(hg.Log().CountContaining("but agrees with the device clock"), 1);
    // Going back to the present is no time away, and no negative one either.
    EXPECT_GE(g.Energy(), energy);
    EXPECT_EQ(g.PlayerData->UnclaimedIdleDuration, 0);

    // From now on the correct time is simply accepted.
    hg.Send(platform::PlatformEvent::Type::Pause);
    hg.Send(platform::PlatformEvent::Type::Unpause);
    EXPECT_NEAR(g.TimeManager->TrustedNetworkTimestamp(), Now(), 5);
    EXPECT_EQ(hg.Log().CountContaining("but agrees with"), 1);
    EXPECT_NEAR(g.TimeManager->OldestValidTimestamp(), Now(), 5);
}

TEST(TrustedTimeInGame, ADeviceClockAYearAheadAtAStartWithoutNetworkGivesWayToTwoServers) {
    testsupport::ChronyServer chrony;
    if (chrony.CouldNotStart()) GTEST_SKIP() << "no real time server to ask: " << chrony.Error();
    ASSERT_TRUE(chrony.IsRunning()) << chrony.Error();
    const double aYear = 365 * 86400.0;
    platform::NtpUdpClient client(
        {.port = chrony.Port(), .sendTimeoutMs = 500, .receiveTimeoutMs = 500});
    Network network;
    // The game is built but not started, so that the device clock can be set before the first
    // Initialize reads it.
    testsupport::HeadlessGame hg(
        {.configText = ConfigWithServers("127.0.0.1,localhost"), .ntp = &network, .start = false});
    hg.Clock().Set(Now() + aYear);
    hg.Start();
    ASSERT_NEAR(hg.Game().TimeManager->TrustedNetworkTimestamp(), Now() + aYear, 5)
        << "the device clock, offline";
    hg.Frames(2);

    // Back online, the device clock still a year ahead: the first server's
    // answer is older than the save, and the second one agrees with it.
    network.to = &client;
    game::Game& g = hg.Restart();
    EXPECT_NEAR(g.TimeManager->TrustedNetworkTimestamp(), Now(), 5);
    EXPECT_EQ(hg.Log().CountContaining("but agrees with localhost"), 1);
    EXPECT_NEAR(g.TimeManager->OldestValidTimestamp(), Now(), 5);
}

TEST(TrustedTimeInGame, ATimeSkipMovesGameTimeAndLeavesTheNetworkClock) {
    testsupport::HeadlessGame hg;
    game::TimeManager& tm = *hg.Game().TimeManager;
    // No frame runs between these reads and the checks, so the times can be compared exactly.
    double network = tm.TrustedNetworkTimestamp();
    double trusted = tm.TrustedGameTimestamp();
    EXPECT_EQ(network, testsupport::HeadlessGame::kStartClock);  // no time server: the device clock
    hg.Game().SkipGameTime(3600, game::SkipTimeIdleDialogBehavior::None);
    EXPECT_EQ(tm.TrustedNetworkTimestamp(), network);
    EXPECT_EQ(tm.TrustedGameTimestamp(), trusted + 3600);
}

}  // namespace
