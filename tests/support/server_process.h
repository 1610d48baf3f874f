#pragma once
// The game's server as a child process on a free loopback port, for tests:
// started with a store of the test's choice (a SQLite file in a temporary
// folder unless given), stopped with SIGTERM or killed.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace testsupport {

class ServerProcess {
public:
    /// Starts `mergeverse-server serve --port 0` with `store` (empty: a fresh
    /// SQLite file) and waits until it listens (at most 10 s; Port() is 0 if
    /// it never did).
    explicit ServerProcess(const std::string& store = "",
                           const std::vector<std::string>& extraArgs = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    const std::string& Store() const { return store_; }
    /// http://127.0.0.1:PORT
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// What it has logged so far.
    std::string Log() const;
    /// SIGTERM and wait; the exit status (-1 when it did not exit by itself).
    int Stop();
    /// SIGKILL and wait.
    void Kill();

private:
    TempDir dir_;
    std::string store_;
    pid_t pid_ = -1;
    int port_ = 0;
};

/// Runs `mergeverse-server` with `args` to its end (publish and friends).
struct ServerRun {
    int status = -1;
    std::string out, err;
};
ServerRun RunServerCommand(const std::vector<std::string>& args);

/// A free TCP port on 127.0.0.1 with nothing listening (free when asked).
int FreeTcpPort();

/// The shipped configuration text with every address of the local server
/// (http://127.0.0.1:8080) pointed at `base` instead.
std::string ShippedConfigWithServerAt(const std::string& base);

/// Frames with a little real time between them, so that answers of the
/// worker threads come in, until `done` or about 5 s; whether `done` holds.
template <class Game, class F>
bool FramesUntil(Game& g, F done) {
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        g.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

}  // namespace testsupport
