/*
 * Runs a real chronyd as a child process for the lifetime of one object. The constructor finds the
 * binary, writes a configuration into the temporary folder, spawns the process and sends it NTP
 * requests until one is answered. A failed start leaves pid_ at -1 and a reason in error_. If
 * chronyd is missing, cannot be spawned or exits by itself, couldNotStart_ is set too; a child
 * that runs but stays mute for 5 seconds does not set it, so a test can tell the two apart.
 */
#include "tests/support/chrony_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/ntp_udp_client.h"
#include "tests/support/fake_ntp_server.h"

extern char** environ;

namespace testsupport {
namespace {

std::string FindChronyd() {
    for (const char* path :
         {"/usr/sbin/chronyd", "/sbin/chronyd", "/usr/bin/chronyd", "/usr/local/sbin/chronyd"})
        if (access(path, X_OK) == 0) return path;
    return "";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ChronyServer::ChronyServer() {
    std::string chronyd = FindChronyd();
    if (chronyd.empty()) {
        error_ = "chronyd is not installed (scripts/install-deps.sh installs it)";
        couldNotStart_ = true;
        return;
    }
    port_ = FreeUdpPort();
    // Run as root, chronyd drops to "nobody", which must be able to write here.
    chmod(dir_.Path().c_str(), 0777);
    std::ofstream conf(dir_.File("chrony.conf"));
    conf << "port " << port_ << "\n"
         << "bindaddress 127.0.0.1\n"
         << "allow 127.0.0.1\n"
         << "local stratum 10\n"
         << "cmdport 0\n"
         << "bindcmdaddress /\n"
         << "pidfile " << dir_.File("chronyd.pid") << "\n"
         << "driftfile " << dir_.File("chrony.drift") << "\n";
    // Closing flushes the text to the file before the child reads it; otherwise it could sit in
    // the stream's buffer until the constructor returns.
    conf.close();

    // -x: never touch the system clock; -d: stay in the foreground, log to stderr.
    std::vector<std::string> args = {chronyd, "-x", "-d", "-f", dir_.File("chrony.conf")};
    if (geteuid() == 0) {
        args.insert(args.end(), {"-u", "nobody"});
    } else {
        args.push_back("-U");  // allow a non-root start
    }
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change between here and the
    // spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string log = dir_.File("chronyd.log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // What chronyd logs lands in this file, which is read back into error_ when it exits or never
    // answers.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, chronyd.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error_ = "cannot start " + chronyd;
        couldNotStart_ = true;
        return;
    }
    pid_ = pid;

    // Ready once it answers; it binds within milliseconds when it can.
    platform::NtpUdpClient probe({.port = port_, .sendTimeoutMs = 100, .receiveTimeoutMs = 100});
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // The child has been reaped at this point and its number may be reused, so pid_ is cleared
        // to keep Stop() from signalling another process.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "chronyd exited: " + ReadFile(log);
            couldNotStart_ = true;
            return;
        }
        if (probe.RequestUnixTime("127.0.0.1", nullptr)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    error_ = "chronyd did not answer: " + ReadFile(log);
    Stop();
}

ChronyServer::~ChronyServer() {
    Stop();
}

// Sends SIGTERM, then polls up to 100 times with 20 ms pauses, about 2 seconds, before it turns to
// SIGKILL and a blocking wait. If the loop has already reaped the child, the second waitpid
// returns -1, not 0, and the kill is skipped.
void ChronyServer::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    pid_ = -1;
}

}  // namespace testsupport
