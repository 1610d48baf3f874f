/*
 * Answers NTP requests over UDP from a thread of its own, with a transmit time fixed at
 * construction. The constructor binds the socket before it starts the thread, so the port is known
 * at once. Serve() stores the request, counts it and then replies as the mode says; the counter
 * and stop flag are atomic, and the stored bytes are guarded by a mutex.
 */
#include "tests/support/fake_ntp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {
namespace {

// Port 0 lets the kernel choose; `bound` receives the port really in use. The caller owns the
// returned socket.
int BindLoopback(const char* address, uint16_t port, uint16_t* bound) {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, address, &a.sin_addr);
    a.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    *bound = ntohs(a.sin_port);
    return fd;
}

// Writes the highest byte first whatever the machine's own order: 0x01020304 becomes 01 02 03 04.
void PutBigEndian32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

}  // namespace

uint16_t FreeUdpPort() {
    uint16_t port = 0;
    close(BindLoopback("127.0.0.1", 0, &port));
    return port;
}

FakeNtpServer::FakeNtpServer(Mode mode, uint32_t seconds, uint32_t fraction, const char* address,
                             uint16_t port)
    : mode_(mode), seconds_(seconds), fraction_(fraction) {
    fd_ = BindLoopback(address, port, &port_);
    timeval tv{0, 20000};  // wake up often enough to notice the stop
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    thread_ = std::thread([this] { Serve(); });
}

FakeNtpServer::~FakeNtpServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
}

std::vector<uint8_t> FakeNtpServer::LastRequest() const {
    std::lock_guard<std::mutex> lock(lastMutex_);
    return last_;
}

void FakeNtpServer::Serve() {
    while (!stop_) {
        uint8_t packet[64];
        sockaddr_in from{};
        socklen_t len = sizeof from;
        ssize_t n =
            recvfrom(fd_, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &len);
        // A receive timeout also ends up here, which brings the loop back to its check of stop_
        // about every 20 ms.
        if (n < 0) continue;
        {
            std::lock_guard<std::mutex> lock(lastMutex_);
            last_.assign(packet, packet + n);
        }
        // Counted only after the bytes are stored, so a test that sees the new count finds this
        // request, or a later one, in LastRequest().
        ++requests_;
        if (mode_ == Mode::Silent) continue;
        uint8_t answer[48] = {};
        answer[0] = 0x1C;  // version 3, server mode
        PutBigEndian32(answer + 40, seconds_);
        PutBigEndian32(answer + 44, fraction_);
        // The transmit time fills bytes 40 to 47, seconds before fraction, so a 40-byte answer
        // ends just before it.
        size_t size = mode_ == Mode::Short ? 40 : sizeof answer;
        sendto(fd_, answer, size, 0, reinterpret_cast<sockaddr*>(&from), len);
    }
}

}  // namespace testsupport
