#pragma once
// The game's server as a child process on a free loopback port, for tests:
// started with a store of the test's choice (a SQLite file in a temporary
// folder unless given), stopped with SIGTERM or killed.

#include <sys/types.h>

#include <string>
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

}  // namespace testsupport
