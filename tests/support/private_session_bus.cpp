/*
 * Puts a test on a session bus of its own by running a small Python wrapper under
 * dbus-run-session, joined to this process by two pipes. Start checks the tools, writes the
 * wrapper into the temporary folder, spawns it and waits for one line, the bus address, which it
 * then places in this process's environment. The open input pipe is what keeps the wrapper alive;
 * the destructor closes it to end the session. CallLog reads the log file the mock was given.
 */
#include "tests/support/private_session_bus.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "tests/support/run_program.h"

extern char** environ;

namespace testsupport {
namespace {

// Debian's interpreter: the one python3-dbusmock is installed for (a python3
// earlier in PATH may be another).
constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kRunSession = "/usr/bin/dbus-run-session";

// Inside the new bus: start the mock, wait until it owns its name, say the
// bus address, and stop the mock once the test closes our input.
constexpr const char* kWrapper = R"(import os, subprocess, sys, time
import dbus
mock = subprocess.Popen([sys.executable, '-m', 'dbusmock', '--template', 'notification_daemon',
                         '-l', sys.argv[1]], stdout=subprocess.DEVNULL)
bus = dbus.SessionBus()
for _ in range(400):
    if bus.name_has_owner('org.freedesktop.Notifications'):
        break
    time.sleep(0.025)
print(os.environ['DBUS_SESSION_BUS_ADDRESS'], flush=True)
sys.stdin.read()
mock.terminate()
mock.wait()
)";

// Both modules are imported by the very interpreter that will run the wrapper; a failed import
// ends it with a nonzero status.
bool HasDbusMock() {
    ProgramRun run = RunProgram(kPython, {"-c", "import dbusmock, dbus"});
    return run.status == 0;
}

}  // namespace

std::unique_ptr<PrivateSessionBus> PrivateSessionBus::Start(std::string* whyNot) {
    if (::access(kRunSession, X_OK) != 0) {
        *whyNot = "dbus-run-session is not installed (Debian package dbus-daemon)";
        return nullptr;
    }
    if (::access(kPython, X_OK) != 0 || !HasDbusMock()) {
        *whyNot = "python3-dbusmock is not installed for /usr/bin/python3";
        return nullptr;
    }
    // From here an early return runs the destructor, which copes with a half-started object
    // because it tests each field before using it.
    std::unique_ptr<PrivateSessionBus> bus(new PrivateSessionBus());
    const std::string script = bus->dir_.File("mock_bus.py");
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the child is spawned.
    std::ofstream(script) << kWrapper;
    const std::string log = bus->dir_.File("calls.log");

    int in[2], out[2];
    // O_CLOEXEC keeps the raw pipe ends out of the child; only the duplicates made below as 0 and
    // 1 survive. If the child inherited in[1], its input would never reach end of file and the
    // wrapper would not stop.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        *whyNot = "no pipes";
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<std::string> args = {kRunSession, "--", kPython, script, log};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged until the spawn is done.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&bus->pid_, kRunSession, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // Stored before rc is examined, so that the destructor closes both ends when the spawn failed
    // too.
    bus->toChild_ = in[1];
    bus->fromChild_ = out[0];
    if (rc != 0) {
        bus->pid_ = -1;
        *whyNot = "cannot start dbus-run-session";
        return nullptr;
    }
    // The address line, once the mock owns its name (at most ten seconds).
    std::string line;
    while (line.empty() || line.back() != '\n') {
        pollfd p{bus->fromChild_, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) break;
        char c = 0;
        // A closed pipe reads 0 bytes and ends the loop, as a timeout does; the missing newline
        // then marks the failure below.
        if (::read(bus->fromChild_, &c, 1) != 1) break;
        line += c;
    }
    if (line.empty() || line.back() != '\n') {
        *whyNot = "the private bus did not come up";
        return nullptr;  // the destructor stops what started
    }
    line.pop_back();
    bus->address_ = line;
    if (const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        // The flag tells an unset variable from one set to an empty string, so that the destructor
        // can put back exactly what was there.
        bus->hadPreviousAddress_ = true;
        bus->previousAddress_ = previous;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", line.c_str(), 1);
    return bus;
}

PrivateSessionBus::~PrivateSessionBus() {
    // A stored address means Start changed the environment. Two buses alive at once must go in
    // reverse order, since each restores what it found.
    if (!address_.empty()) {
        if (hadPreviousAddress_)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", previousAddress_.c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    // This has to come before waitpid: the wrapper blocks reading its input until this end closes,
    // so waiting first would hang.
    if (toChild_ >= 0) ::close(toChild_);  // the wrapper stops the mock and leaves
    if (pid_ > 0) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (fromChild_ >= 0) ::close(fromChild_);
}

std::string PrivateSessionBus::CallLog() const {
    return ReadWholeFile(dir_.File("calls.log"));
}

}  // namespace testsupport
