/*
 * Starts a program with its standard output on a pipe, so a test can follow its progress and kill
 * it at a chosen moment. The constructor spawns it, ReadSome() and ReadLine() collect output into
 * the caller's string, and Kill() ends and reaps it; the destructor does so too.
 */
#include "tests/support/killable_child.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

KillableChild::KillableChild(std::vector<std::string> args) {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // argv[0] is used as a path, without a search through PATH, so args must begin with the
    // program's path.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // With the parent's write end closed, reading reports the end of output once the child and any
    // heirs of the pipe are gone.
    out_ = out[0];
}

KillableChild::~KillableChild() {
    Kill();
    if (out_ >= 0) ::close(out_);
}

bool KillableChild::ReadSome(std::string& into, int timeoutMs) {
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    into.append(buffer, static_cast<size_t>(n));
    return true;
}

// The timeout applies to each read, not to the whole line. Text after the line break stays in
// `into`, and the caller must remove a line it has used, or the next call returns true at once.
bool KillableChild::ReadLine(std::string& into, int timeoutMs) {
    while (into.find('\n') == std::string::npos)
        if (!ReadSome(into, timeoutMs)) break;
    return into.find('\n') != std::string::npos;
}

// SIGKILL cannot be caught, so the child gets no chance to flush or tidy up. Clearing pid_ after
// the wait makes a second call do nothing.
void KillableChild::Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
}

}  // namespace testsupport
