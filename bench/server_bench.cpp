// Configuration requests per second that mergeverse-server answers on this
// machine, on loopback: the validator missed (200 and the whole shipped text)
// and hit (304, no body), from 1 and 8 clients that each keep one connection
// open. The server is the real program, started here on a free port with a
// fresh SQLite store (or the store MV_BENCH_STORE names) and stopped at the end.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

int serverPort = 0;
std::string etag;

// One client connection speaking HTTP/1.1 with keep-alive; it reconnects when
// the server closes.
class Client {
public:
    ~Client() { Close(); }

    // Sends one GET and reads the whole answer; its status, or 0.
    int Get(const std::string& path, const std::string& ifNoneMatch) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (fd_ < 0 && !Connect()) return 0;
            std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
            if (!ifNoneMatch.empty()) request += "If-None-Match: " + ifNoneMatch + "\r\n";
            request += "\r\n";
            if (send(fd_, request.data(), request.size(), MSG_NOSIGNAL) !=
                static_cast<ssize_t>(request.size())) {
                Close();
                continue;
            }
            const int status = ReadAnswer();
            if (status != 0) return status;
            Close();
        }
        return 0;
    }
    std::string lastEtag;
    size_t lastBody = 0;

private:
    bool Connect() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(serverPort));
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
    int ReadAnswer() {
        size_t end;
        while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!Fill()) return 0;
        const std::string head = buffer_.substr(0, end);
        const int status = std::atoi(head.c_str() + 9);
        size_t length = 0;
        bool closing = false;
        std::istringstream lines(head);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("Content-Length: ")) length = std::stoul(line.substr(16));
            if (line.starts_with("ETag: ")) lastEtag = line.substr(6, line.size() - 7);
            if (line.starts_with("Connection: close")) closing = true;
        }
        while (buffer_.size() < end + 4 + length)
            if (!Fill()) return 0;
        lastBody = length;
        buffer_.erase(0, end + 4 + length);
        if (closing) Close();
        return status;
    }

    int fd_ = -1;
    std::string buffer_;
};

void Requests(benchmark::State& state, bool hit) {
    Client client;
    int failures = 0;
    for (auto _ : state) {
        const int status = client.Get("/mergeverse/config.tsv", hit ? etag : "");
        if (status != (hit ? 304 : 200)) ++failures;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failures"] = failures;
    state.counters["body_bytes"] =
        benchmark::Counter(static_cast<double>(client.lastBody), benchmark::Counter::kAvgThreads);
}

void BM_ConfigMiss(benchmark::State& state) {
    Requests(state, false);
}
void BM_ConfigHit(benchmark::State& state) {
    Requests(state, true);
}
BENCHMARK(BM_ConfigMiss)->Threads(1)->Threads(8)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ConfigHit)->Threads(1)->Threads(8)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    char dir[] = "/tmp/mv-server-bench-XXXXXX";
    if (mkdtemp(dir) == nullptr) return 1;
    const std::string log = std::string(dir) + "/server.log";
    const char* storeEnv = std::getenv("MV_BENCH_STORE");
    std::string store = storeEnv != nullptr ? storeEnv : std::string(dir) + "/store.sqlite";
    std::vector<std::string> args = {MV_SERVER_BINARY, "--port", "0", "--store", store};
    std::vector<char*> argv2;
    for (auto& a : args) argv2.push_back(a.data());
    argv2.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    if (posix_spawn(&pid, MV_SERVER_BINARY, &actions, nullptr, argv2.data(), environ) != 0)
        return 1;
    const std::string marker = "listening on http://127.0.0.1:";
    for (int i = 0; i < 500 && serverPort == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        const size_t at = text.str().find(marker);
        if (at != std::string::npos && text.str().find('\n', at) != std::string::npos)
            serverPort = std::atoi(text.str().c_str() + at + marker.size());
    }
    int status = 1;
    if (serverPort != 0) {
        Client first;
        first.Get("/mergeverse/config.tsv", "");
        etag = first.lastEtag;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        status = 0;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(dir);
    return status;
}
