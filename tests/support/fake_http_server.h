#pragma once
// A misbehaving web server on 127.0.0.1 for tests: it accepts connections
// and then sends a fixed answer (whole or cut short), closes at once, or says
// nothing at all until it is destroyed.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class FakeHttpServer {
public:
    enum class Mode {
        Answer,  ///< reads the request, sends `answer`, closes
        Cut,     ///< sends the first `cutAt` bytes of `answer`, closes
        Close,   ///< closes each connection as soon as it is accepted
        Silent,  ///< keeps each connection open and never answers
    };

    explicit FakeHttpServer(Mode mode, std::string answer = "", size_t cutAt = 0);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    int Port() const { return port_; }
    int Connections() const { return connections_.load(); }

    /// A whole HTTP/1.1 answer with `status`, a correct Content-Length and `body`.
    static std::string Response(int status, const std::string& body);

private:
    void Serve();

    Mode mode_;
    std::string answer_;
    size_t cutAt_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<int> held_;
    std::thread thread_;
};

}  // namespace testsupport
