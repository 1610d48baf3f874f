/*
 * Plays a web server on loopback whose single thread accepts connections one at a time and treats
 * them as the mode says. The constructor binds and listens before it starts the thread, so clients
 * can connect as soon as the object exists. While the thread runs, it shares the atomic stop flag
 * and connection counter with the owner; held_ belongs to the thread until the destructor has
 * joined it.
 */
#include "tests/support/fake_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {
namespace {

// send() may take only part of the data, so the loop moves on by what was taken. MSG_NOSIGNAL
// turns a vanished client into an error return instead of a SIGPIPE, which would end the test
// process.
void SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// Reads until the blank line that ends a GET's headers (or the client stops).
void ReadRequest(int fd) {
    std::string got;
    char buffer[4096];
    // The blank line can be split between two reads, so the search covers all the bytes gathered
    // so far.
    while (got.find("\r\n\r\n") == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) return;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        got.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

std::string FakeHttpServer::Response(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           " Whatever\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

FakeHttpServer::FakeHttpServer(Mode mode, std::string answer, size_t cutAt)
    : mode_(mode), answer_(std::move(answer)), cutAt_(cutAt) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) throw std::runtime_error("socket failed");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 16) != 0)
        throw std::runtime_error("bind failed");
    // The port was left at 0, which lets the kernel choose one; getsockname tells which.
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

FakeHttpServer::~FakeHttpServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) close(fd);
    close(fd_);
}

void FakeHttpServer::Serve() {
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        // The 20 ms limit lets the loop notice stop_; a blocking accept() would leave the
        // destructor stuck in join().
        if (poll(&p, 1, 20) <= 0) continue;
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0) continue;
        ++connections_;
        switch (mode_) {
            case Mode::Answer:
                // The request is read first because closing a TCP socket with unread input can
                // reset the connection and lose the answer.
                ReadRequest(client);
                SendAll(client, answer_.data(), answer_.size());
                close(client);
                break;
            case Mode::Cut:
                ReadRequest(client);
                SendAll(client, answer_.data(), std::min(cutAt_, answer_.size()));
                close(client);
                break;
            case Mode::Close:
                close(client);
                break;
            case Mode::Silent:
                held_.push_back(client);
                break;
        }
    }
}

}  // namespace testsupport
