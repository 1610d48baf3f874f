#pragma once
// A time server on 127.0.0.1 for tests: answers every request with a fixed
// transmit time, or stays silent, or answers too short. It counts requests.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

class FakeNtpServer {
public:
    enum class Mode { Answer, Silent, Short };

    /// Binds `port` (0: a free one) on the loopback `address` and starts serving.
    explicit FakeNtpServer(Mode mode = Mode::Answer, uint32_t seconds = 0, uint32_t fraction = 0,
                           const char* address = "127.0.0.1", uint16_t port = 0);
    ~FakeNtpServer();
    FakeNtpServer(const FakeNtpServer&) = delete;
    FakeNtpServer& operator=(const FakeNtpServer&) = delete;

    uint16_t Port() const { return port_; }
    int Requests() const { return requests_.load(); }
    /// The bytes of the last request received.
    std::vector<uint8_t> LastRequest() const;

private:
    void Serve();

    Mode mode_;
    uint32_t seconds_;
    uint32_t fraction_;
    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> stop_{false};
    std::vector<uint8_t> last_;
    mutable std::mutex lastMutex_;
    std::thread thread_;
};

/// A free UDP port on 127.0.0.1 (free when asked; bind it soon).
uint16_t FreeUdpPort();

}  // namespace testsupport
