#pragma once
// The time client over real UDP: one 48-byte SNTP request (version 3,
// client mode) to the first IPv4 address of the host, the transmit time of
// the answer read back. Blocking, with time-outs on every step.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ntp_client.h"

namespace platform {

/// The transmit time of a server's answer, `size` bytes at `data`, as Unix
/// seconds to the millisecond; nullopt with `error` set when the answer is
/// shorter than the 48 bytes that hold it. No other field is read.
std::optional<double> ParseNtpAnswer(const uint8_t* data, size_t size, std::string* error);

struct NtpUdpClientOptions {
    /// The server port (time servers listen on 123; tests use a high one).
    uint16_t port = 123;
    /// Milliseconds the request may take to send, and the answer to arrive.
    int sendTimeoutMs = 2000;
    int receiveTimeoutMs = 2000;
    /// Milliseconds the name lookup may take before the server counts as
    /// unreachable (the lookup itself cannot be interrupted; it finishes in
    /// the background and is forgotten).
    int resolveTimeoutMs = 2000;
};

class NtpUdpClient final : public NtpClient {
public:
    explicit NtpUdpClient(NtpUdpClientOptions options = {}) : options_(options) {}

    std::optional<double> RequestUnixTime(const std::string& host, std::string* error) override;

    const NtpUdpClientOptions& Options() const { return options_; }

    /// The time of an answer's transmit timestamp (seconds since 1900 and
    /// their fraction in units of 2^-32) as Unix seconds, to the millisecond.
    static double TransmitTimeToUnixSeconds(uint32_t seconds, uint32_t fraction);

private:
    NtpUdpClientOptions options_;
};

}  // namespace platform
