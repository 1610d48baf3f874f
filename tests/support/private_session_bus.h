#pragma once
// A session bus of the test's own with a mock notification service on it
// (dbus-run-session and python3-dbusmock's notification_daemon template),
// started for one test and stopped with it. The mock writes every call it
// receives to a log file the test reads.

#include <sys/types.h>
#include <memory>
#include <string>

#include "tests/support/temp_dir.h"

namespace testsupport {

class PrivateSessionBus {
public:
    /// Null with `whyNot` set when the tools are missing or it did not start.
    static std::unique_ptr<PrivateSessionBus> Start(std::string* whyNot);
    /// Stops the mock and the bus, and restores this process's bus address.
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    const std::string& Address() const { return address_; }
    /// What the mock service received so far, one call a line.
    std::string CallLog() const;

private:
    PrivateSessionBus() = default;

    TempDir dir_;
    std::string address_;
    std::string previousAddress_;
    bool hadPreviousAddress_ = false;
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
};

}  // namespace testsupport
