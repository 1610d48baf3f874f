#pragma once
// What the server benchmarks share: the real mergeverse-server started on a
// free loopback port, and one kept-alive HTTP/1.1 connection to it.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {

/// Starts `args` (the program first) with its standard error into `log`;
/// the process id, or 0 when it did not start.
inline pid_t StartServer(std::vector<std::string> args, const std::string& log) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

/// The port the server says it listens on in `log`, read every 10 ms up to
/// `tries` times; 0 if it never says.
inline int WaitForPort(const std::string& log, int tries) {
    const std::string marker = "listening on http://127.0.0.1:";
    for (int i = 0; i < tries; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        const size_t at = text.str().find(marker);
        if (at != std::string::npos && text.str().find('\n', at) != std::string::npos)
            return std::atoi(text.str().c_str() + at + marker.size());
    }
    return 0;
}

inline void StopServer(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

struct Answer {
    int status = 0;  // 0: no answer
    std::string head;
    std::string body;
};

/// One client's connection to the server on `port`: HTTP/1.1 with keep-alive,
/// reconnecting when the server closes it.
class Connection {
public:
    explicit Connection(int port) : port_(port) {}
    ~Connection() { Close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Sends the whole of `request` and reads the answer, trying once more
    /// on a new connection when the kept one has gone.
    Answer Send(const std::string& request) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (fd_ < 0 && !Connect()) return {};
            if (send(fd_, request.data(), request.size(), MSG_NOSIGNAL) !=
                static_cast<ssize_t>(request.size())) {
                Close();
                continue;
            }
            Answer answer = Read();
            if (answer.status != 0) return answer;
            Close();
        }
        return {};
    }

private:
    bool Connect() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port_));
        if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            Close();
            return false;
        }
        buffer_.clear();
        return true;
    }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    bool Fill() {
        char chunk[65536];
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }
    Answer Read() {
        size_t end;
        while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!Fill()) return {};
        Answer answer;
        answer.head = buffer_.substr(0, end);
        const int status = std::atoi(answer.head.c_str() + 9);
        size_t length = 0;
        bool closing = false;
        std::istringstream lines(answer.head);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("Content-Length: ")) length = std::stoul(line.substr(16));
            if (line.starts_with("Connection: close")) closing = true;
        }
        while (buffer_.size() < end + 4 + length)
            if (!Fill()) return {};
        answer.status = status;
        answer.body = buffer_.substr(end + 4, length);
        buffer_.erase(0, end + 4 + length);
        if (closing) Close();
        return answer;
    }

    int port_;
    int fd_ = -1;
    std::string buffer_;
};

}  // namespace bench
