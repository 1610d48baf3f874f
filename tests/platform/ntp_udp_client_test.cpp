/*
 * Checks the NTP client from the inside out: turning a timestamp into Unix seconds, reading an
 * answer's bytes, then whole requests over UDP to fake servers on this machine and to a real
 * chronyd. The fake servers answer, stay silent or answer too short, and each failure has to leave
 * its reason in the error string.
 */
#include "platform/ntp_udp_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/device_clock.h"
#include "tests/support/chrony_server.h"
#include "tests/support/fake_ntp_server.h"

namespace {

using testsupport::FakeNtpServer;

// One timeout serves both directions; tests that expect silence pass a short one so as not to wait
// the full two seconds.
platform::NtpUdpClient ClientFor(uint16_t port, int timeoutMs = 2000) {
    return platform::NtpUdpClient(
        {.port = port, .sendTimeoutMs = timeoutMs, .receiveTimeoutMs = timeoutMs});
}

TEST(NtpUdpClient, DefaultsToPort123AndTwoSecondTimeouts) {
    platform::NtpUdpClient client;
    EXPECT_EQ(client.Options().port, 123);
    EXPECT_EQ(client.Options().sendTimeoutMs, 2000);
    EXPECT_EQ(client.Options().receiveTimeoutMs, 2000);
}

TEST(NtpUdpClient, ReadsTheTransmitTimeToTheMillisecond) {
    // NTP counts seconds from 1900, so 2208988800 is taken off: 3905000000 - 2208988800 =
    // 1696011200. The fraction is in units of 2^-32, so 2^31 is half a second, which a double
    // holds exactly.
    EXPECT_EQ(platform::NtpUdpClient::TransmitTimeToUnixSeconds(3905000000u, 1u << 31),
              1696011200.5);
    EXPECT_EQ(platform::NtpUdpClient::TransmitTimeToUnixSeconds(2208988800u, 0), 0);
    // 0.9999 s of fraction is cut to 999 ms, not rounded up.
    EXPECT_EQ(platform::NtpUdpClient::TransmitTimeToUnixSeconds(2208988801u, 0xFFFF0000u), 1.999);

    // Only bytes 40 to 47 count, big-endian; less than 48 bytes is no answer.
    uint8_t answer[64] = {};
    // Filler other than zero, so that reading from a wrong offset changes the result.
    std::fill(answer, answer + 40, 0xEE);
    const uint8_t transmit[8] = {0xE8, 0xC1, 0x92, 0x40, 0x80, 0, 0, 0};  // 3905000000, 2^31
    std::copy(transmit, transmit + 8, answer + 40);
    std::string why;
    EXPECT_EQ(platform::ParseNtpAnswer(answer, 48, &why), 1696011200.5);
    EXPECT_EQ(platform::ParseNtpAnswer(answer, 64, &why), 1696011200.5);
    EXPECT_FALSE(platform::ParseNtpAnswer(answer, 47, &why));
    EXPECT_EQ(why, "short answer of 47 bytes");

    FakeNtpServer server(FakeNtpServer::Mode::Answer, 3905000000u, 1u << 31);
    std::string error;
    auto t = ClientFor(server.Port()).RequestUnixTime("127.0.0.1", &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(*t, 1696011200.5);
    // The request is a bare 48-byte packet in which only the first byte is set.
    std::vector<uint8_t> request = server.LastRequest();
    ASSERT_EQ(request.size(), 48u);
    EXPECT_EQ(request[0], 0x1B);
    for (size_t i = 1; i < 48; ++i) EXPECT_EQ(request[i], 0) << i;
}

TEST(NtpUdpClient, SilentRefusingShortAndUnknownServersFail) {
    std::string error;
    {
        FakeNtpServer silent(FakeNtpServer::Mode::Silent);
        EXPECT_FALSE(ClientFor(silent.Port(), 100).RequestUnixTime("127.0.0.1", &error));
        EXPECT_EQ(error, "no answer in time");
        // One request only: the client does not ask again after a timeout.
        EXPECT_EQ(silent.Requests(), 1);
    }
    {
        // 40 bytes end just where the transmit time would begin.
        FakeNtpServer shortAnswer(FakeNtpServer::Mode::Short, 3905000000u, 0);
        EXPECT_FALSE(ClientFor(shortAnswer.Port(), 500).RequestUnixTime("127.0.0.1", &error));
        EXPECT_EQ(error, "short answer of 40 bytes");
    }
    // Nobody listens on a port just freed: the refusal arrives at once.
    EXPECT_FALSE(ClientFor(testsupport::FreeUdpPort()).RequestUnixTime("127.0.0.1", &error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;

    // The .invalid ending is reserved and never resolves, so this fails at the name lookup.
    EXPECT_FALSE(ClientFor(123, 100).RequestUnixTime("no-such-host.invalid", &error));
    EXPECT_NE(error.find("no-such-host.invalid"), std::string::npos) << error;
}

TEST(NtpUdpClient, AsksARealTimeServer) {
    testsupport::ChronyServer chrony;
    // A server that cannot be started skips the test, but one that started and is no longer
    // running fails it.
    if (chrony.CouldNotStart()) GTEST_SKIP() << "no real time server to ask: " << chrony.Error();
    ASSERT_TRUE(chrony.IsRunning()) << chrony.Error();
    std::string error;
    // Uses a host name where the tests above use a numeric address, so a successful lookup is
    // covered too.
    auto t = ClientFor(chrony.Port()).RequestUnixTime("localhost", &error);
    ASSERT_TRUE(t) << error;
    // chronyd serves this machine's clock.
    EXPECT_NEAR(*t, platform::SystemDeviceClock().UtcNowSeconds(), 2.0);
}

}  // namespace
