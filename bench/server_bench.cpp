// Configuration requests per second that mergeverse-server answers on this
// machine, on loopback: the validator missed (200 and the whole shipped text)
// and hit (304, no body), from 1 and 8 clients that each keep one connection
// open. The server is the real program, started here on a free port with a
// fresh SQLite store (or the store MV_BENCH_STORE names) and stopped at the end.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench/loopback_server.h"

namespace {

int serverPort = 0;
std::string etag;

// One GET, with the validator when there is one.
bench::Answer Get(bench::Connection& connection, const std::string& path,
                  const std::string& ifNoneMatch) {
    std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!ifNoneMatch.empty()) request += "If-None-Match: " + ifNoneMatch + "\r\n";
    request += "\r\n";
    return connection.Send(request);
}

void Requests(benchmark::State& state, bool hit) {
    bench::Connection client(serverPort);
    int failures = 0;
    size_t lastBody = 0;
    for (auto _ : state) {
        const bench::Answer answer = Get(client, "/mergeverse/config.tsv", hit ? etag : "");
        if (answer.status != (hit ? 304 : 200)) ++failures;
        if (answer.status != 0) lastBody = answer.body.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failures"] = failures;
    state.counters["body_bytes"] =
        benchmark::Counter(static_cast<double>(lastBody), benchmark::Counter::kAvgThreads);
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
    const pid_t pid = bench::StartServer(args, log);
    if (pid == 0) return 1;
    serverPort = bench::WaitForPort(log, 500);
    int status = 1;
    if (serverPort != 0) {
        bench::Connection first(serverPort);
        const std::string head = Get(first, "/mergeverse/config.tsv", "").head;
        std::istringstream lines(head);
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("ETag: ")) etag = line.substr(6, line.size() - 7);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        status = 0;
    }
    bench::StopServer(pid);
    std::filesystem::remove_all(dir);
    return status;
}
