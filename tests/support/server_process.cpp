/*
 * Runs the server as a child whose output goes to a log file, and learns its port from that log.
 * The constructor asks for port 0, then polls the log until the listening line appears, the child
 * exits or the tries run out. A positive pid_ means there is a child still to be waited for; Stop
 * and Kill reset it, so calling either again does nothing. The free functions run single server
 * commands and prepare ports and configuration for tests.
 */
#include "tests/support/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/run_program.h"

extern char** environ;

namespace testsupport {

ServerProcess::ServerProcess(const std::string& store, const std::vector<std::string>& extraArgs)
    : store_(store.empty() ? dir_.File("store.sqlite") : store) {
    const std::string logFile = dir_.File("server.log");
    std::vector<std::string> full = {MV_SERVER_BINARY, "serve", "--port", "0", "--store", store_};
    full.insert(full.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Duplicating descriptor 1 makes both streams share one file offset, so neither overwrites the
    // other's text.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, MV_SERVER_BINARY, &actions, nullptr, argv.data(), environ) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);

    const std::string marker = "://127.0.0.1:";
    for (int i = 0; i < 1000 && pid_ > 0; ++i) {
        const std::string log = Log();
        const size_t listening = log.find("listening on http");
        const size_t at = listening == std::string::npos ? listening : log.find(marker, listening);
        if (at != std::string::npos && log.find('\n', at) != std::string::npos) {
            port_ = std::stoi(log.substr(at + marker.size()));
            return;
        }
        int status = 0;
        // Picks up a server that exited early without blocking, and ends the wait at once.
        // Clearing pid_ keeps later calls from signalling a process already reaped.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ServerProcess::~ServerProcess() {
    // Kill also waits, so the server is gone before dir_ removes its log and store.
    if (pid_ > 0) Kill();
}

std::string ServerProcess::Log() const {
    return ReadWholeFile(dir_.Path() + "/server.log");
}

int ServerProcess::Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ServerProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

ServerRun RunServerCommand(const std::vector<std::string>& args) {
    ProgramRun p = RunProgram(MV_SERVER_BINARY, args);
    return {p.status, p.out, p.err};
}

int FreeTcpPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then tells which port it took. The socket is
    // closed without ever listening.
    a.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

std::string ShippedConfigWithServerAt(const std::string& base) {
    std::string text = ReadWholeFile(std::string(MV_TEST_SOURCE_DIR) + "/assets/config.tsv");
    const std::string from = "http://127.0.0.1:8080";
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), base);
    return text;
}

}  // namespace testsupport
