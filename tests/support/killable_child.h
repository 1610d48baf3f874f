#pragma once
// A child program a test kills at a moment of its choosing, reading what the
// child writes to its standard output until then.

#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

class KillableChild {
public:
    /// Starts `args` (the program first), its standard output into a pipe.
    explicit KillableChild(std::vector<std::string> args);
    /// Kills the child if it still runs, and closes the pipe.
    ~KillableChild();
    KillableChild(const KillableChild&) = delete;
    KillableChild& operator=(const KillableChild&) = delete;

    bool Started() const { return pid_ > 0; }

    /// Reads what the child wrote into `into`; false once it is closed or
    /// after `timeoutMs`.
    bool ReadSome(std::string& into, int timeoutMs);
    /// Reads until `into` holds a whole line; false when the child stops
    /// writing (closed, or `timeoutMs` without a word) before one.
    bool ReadLine(std::string& into, int timeoutMs);

    /// Kills it with SIGKILL and waits for it to go.
    void Kill();

private:
    pid_t pid_ = 0;
    int out_ = -1;
};

}  // namespace testsupport
