/*
 * Asks a time server for its clock with a single UDP exchange. RequestUnixTime resolves the host
 * on a helper thread, connects a socket with time-outs, sends one request and waits for one
 * datagram. ParseNtpAnswer then checks the length and picks out the transmit timestamp, which
 * TransmitTimeToUnixSeconds moves to the Unix epoch. A failed step returns nullopt and, if the
 * caller passed an error string, fills it; nothing is retried.
 */
#include "platform/ntp_udp_client.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
namespace {

constexpr size_t kPacketSize = 48;
// Seconds from 1900 to 1970: 25567 days of 86400 seconds.
constexpr uint64_t kNtpToUnixSeconds = 2208988800ull;

// Shared by the waiting caller and the lookup thread, each holding a shared_ptr, so a lookup that
// outlasts the caller's wait still writes to live memory. The mutex guards the other fields.
struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    int status = 0;
    sockaddr_in address{};
};

// getaddrinfo cannot be cancelled, so it runs on its own thread and we wait
// for it only as long as allowed; a late answer is dropped with the thread.
bool Resolve(const std::string& host, int timeoutMs, sockaddr_in* out, std::string* error) {
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host] {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* result = nullptr;
        int status = getaddrinfo(host.c_str(), nullptr, &hints, &result);
        std::lock_guard<std::mutex> lock(lookup->mutex);
        lookup->status = status;
        if (status == 0 && result != nullptr)
            std::memcpy(&lookup->address, result->ai_addr, sizeof(sockaddr_in));
        else if (status == 0)
            lookup->status = EAI_NONAME;
        if (result != nullptr) freeaddrinfo(result);
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();

    std::unique_lock<std::mutex> lock(lookup->mutex);
    // Testing finished also covers a lookup that ended before this wait began, whose notification
    // would otherwise be missed, and spurious wake-ups.
    if (!lookup->done.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return lookup->finished; })) {
        if (error) *error = "name lookup of " + host + " timed out";
        return false;
    }
    if (lookup->status != 0) {
        if (error) *error = "cannot resolve " + host + ": " + gai_strerror(lookup->status);
        return false;
    }
    *out = lookup->address;
    return true;
}

// Splits the time because tv_usec must stay below one million: 2500 ms becomes 2 s and 500000 us.
timeval Millis(int ms) {
    timeval tv{};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return tv;
}

uint32_t BigEndian32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

class Socket {
public:
    Socket() : fd_(socket(AF_INET, SOCK_DGRAM, 0)) {}
    ~Socket() {
        if (fd_ >= 0) close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Reads errno, so call it right after the failed call, before anything else can overwrite it.
std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

std::optional<double> ParseNtpAnswer(const uint8_t* data, size_t size, std::string* error) {
    // A shorter datagram has no transmit time: what is left in a receive
    // buffer would be the request, not the server's clock.
    if (size < kPacketSize) {
        if (error) *error = "short answer of " + std::to_string(size) + " bytes";
        return std::nullopt;
    }
    return NtpUdpClient::TransmitTimeToUnixSeconds(BigEndian32(data + 40), BigEndian32(data + 44));
}

// Works in whole milliseconds, 64 bits wide so the products cannot overflow, and cuts off the
// rest. For seconds 2208988801 and fraction 2^31, the fraction gives 500 ms, the sum is
// 2208988801500, and taking off the epoch leaves 1500, returned as 1.5.
double NtpUdpClient::TransmitTimeToUnixSeconds(uint32_t seconds, uint32_t fraction) {
    uint64_t millis =
        static_cast<uint64_t>(seconds) * 1000u + ((static_cast<uint64_t>(fraction) * 1000u) >> 32);
    return static_cast<double>(static_cast<int64_t>(millis) -
                               static_cast<int64_t>(kNtpToUnixSeconds * 1000u)) /
           1000.0;
}

std::optional<double> NtpUdpClient::RequestUnixTime(const std::string& host, std::string* error) {
    sockaddr_in address{};
    if (!Resolve(host, options_.resolveTimeoutMs, &address, error)) return std::nullopt;
    // The lookup was given no service name, so the port is filled in here, in network byte order.
    address.sin_port = htons(options_.port);

    Socket socket;
    if (socket.fd() < 0) {
        if (error) *error = SystemError("socket");
        return std::nullopt;
    }
    timeval sendTimeout = Millis(options_.sendTimeoutMs);
    timeval receiveTimeout = Millis(options_.receiveTimeoutMs);
    setsockopt(socket.fd(), SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
    setsockopt(socket.fd(), SOL_SOCKET, SO_RCVTIMEO, &receiveTimeout, sizeof receiveTimeout);
    // Connected, the socket takes answers from this server only, and a
    // refusal (an ICMP "port unreachable") comes back as an error.
    if (connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (error) *error = SystemError("connect");
        return std::nullopt;
    }

    uint8_t packet[kPacketSize] = {};
    packet[0] = 0x1B;  // leap indicator 0, version 3, mode 3 (client)
    if (send(socket.fd(), packet, kPacketSize, 0) != static_cast<ssize_t>(kPacketSize)) {
        if (error) *error = SystemError("send");
        return std::nullopt;
    }
    // The answer overwrites the request in the same buffer, so only the returned length tells how
    // much of it came from the server. An empty datagram gives 0, not an error, and is turned down
    // by ParseNtpAnswer as too short.
    ssize_t got = recv(socket.fd(), packet, kPacketSize, 0);
    if (got < 0) {
        if (error)
            *error =
                errno == EAGAIN || errno == EWOULDBLOCK ? "no answer in time" : SystemError("recv");
        return std::nullopt;
    }
    return ParseNtpAnswer(packet, static_cast<size_t>(got), error);
}

}  // namespace platform
