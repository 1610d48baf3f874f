#pragma once
// A real time server for tests: chronyd from the distribution, serving its
// own clock on 127.0.0.1 at a free high port, unprivileged, with its files in
// a temporary folder and without touching the system clock. Stopped with the
// object.

#include <sys/types.h>
#include <string>

#include "tests/support/temp_dir.h"

namespace testsupport {

class ChronyServer {
public:
    /// Starts chronyd and waits until it answers. On failure IsRunning() is
    /// false and Error() says why.
    ChronyServer();
    ~ChronyServer();
    ChronyServer(const ChronyServer&) = delete;
    ChronyServer& operator=(const ChronyServer&) = delete;

    bool IsRunning() const { return pid_ > 0; }
    /// chronyd is missing or exits at once: nothing to test against.
    bool CouldNotStart() const { return couldNotStart_; }
    const std::string& Error() const { return error_; }
    uint16_t Port() const { return port_; }

private:
    void Stop();

    TempDir dir_;
    pid_t pid_ = -1;
    uint16_t port_ = 0;
    std::string error_;
    bool couldNotStart_ = false;
};

}  // namespace testsupport
