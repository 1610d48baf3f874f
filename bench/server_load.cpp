// A bounded load test of mergeverse-server on loopback: CLIENTS players
// (default 32) sign in and, for SECONDS (default 10), each uploads its cloud
// save (4 KiB) and merges its score in turn, as fast as the server answers,
// over one kept-alive connection each. Then every player reads both
// documents back: each acknowledged write must be there (the last save and
// score acknowledged). Prints requests per second and the latency
// percentiles. The server is the real program on a fresh SQLite store, or on
// the store MV_BENCH_STORE names (bench/leaderboard_postgres.sh), with its
// rate limits off.
//
//   ./build/release/bench/server_load [CLIENTS] [SECONDS]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench/loopback_server.h"

namespace {

using Clock = std::chrono::steady_clock;
int serverPort = 0;

// One player's connection, sending JSON with its sign-in's token.
class Connection {
public:
    bench::Answer Send(const std::string& method, const std::string& path, const std::string& body,
                       const std::string& token) {
        std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
        request +=
            "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n\r\n" + body;
        return connection_.Send(request);
    }

private:
    bench::Connection connection_{serverPort};
};

struct PlayerRun {
    std::vector<double> latencies;  // milliseconds
    int failures = 0;
    // The last write of each kind the server acknowledged (0: none).
    int lastSave = 0, lastScore = 0;
    bool lost = false;
    std::string why;
};

void Play(PlayerRun& run, std::atomic<int>& ready, std::atomic<int64_t>& endTicks) {
    Connection c;
    const nlohmann::json signIn =
        nlohmann::json::parse(c.Send("POST", "/v1/auth/anonymous", "", "").body, nullptr, false);
    if (!signIn.is_object() || !signIn.contains("token")) {
        run.lost = true;
        run.why = "no sign-in";
        return;
    }
    const std::string token = signIn["token"], userId = signIn["userId"];
    const std::string save = "/v1/documents/cloud-save/" + userId;
    const std::string score = "/v1/documents/high-score/" + userId + "-1";
    const std::string filler(4096, 'x');
    ++ready;
    // The clock starts once every player has signed in.
    while (endTicks.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const Clock::time_point end{Clock::duration(endTicks.load())};
    for (int n = 1; Clock::now() < end; ++n) {
        const bool isSave = n % 2 == 1;
        const std::string body =
            isSave
                ? nlohmann::json{{"fields",
                                  {{"GameData", filler + std::to_string(n)}, {"PlayerId", userId}}}}
                      .dump()
                : nlohmann::json{{"merge", true},
                                 {"fields", {{"PlayerId", userId}, {"UnverifiedScore", n}}}}
                      .dump();
        const auto start = Clock::now();
        const bench::Answer a = c.Send("PUT", isSave ? save : score, body, token);
        run.latencies.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (a.status != 200) {
            ++run.failures;
            continue;
        }
        (isSave ? run.lastSave : run.lastScore) = n;
    }
    // Every acknowledged write is there.
    if (run.lastSave > 0) {
        const nlohmann::json doc =
            nlohmann::json::parse(c.Send("GET", save, "", token).body, nullptr, false);
        if (!doc.is_object() ||
            doc["fields"]["GameData"] != filler + std::to_string(run.lastSave)) {
            run.lost = true;
            run.why = "save";
        }
    }
    if (run.lastScore > 0) {
        const nlohmann::json doc =
            nlohmann::json::parse(c.Send("GET", score, "", token).body, nullptr, false);
        if (!doc.is_object() || doc["fields"]["UnverifiedScore"] != run.lastScore) {
            run.lost = true;
            run.why = "score";
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int clients = argc > 1 ? std::max(1, std::atoi(argv[1])) : 32;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    // One worker per player: each keeps its connection open.
    const std::string workers = std::to_string(std::max(64, clients));
    char dir[] = "/tmp/mv-server-load-XXXXXX";
    if (mkdtemp(dir) == nullptr) return 1;
    const std::string log = std::string(dir) + "/server.log";
    const char* storeEnv = std::getenv("MV_BENCH_STORE");
    std::string store =
        storeEnv != nullptr && *storeEnv != 0 ? storeEnv : std::string(dir) + "/store.sqlite";
    std::vector<std::string> args = {
        MV_SERVER_BINARY,     "--port", "0",         "--store", store, "--rate-per-user", "0",
        "--rate-per-address", "0",      "--threads", workers};
    const pid_t pid = bench::StartServer(args, log);
    if (pid == 0) return 1;
    serverPort = bench::WaitForPort(log, 1000);
    int status = 1;
    if (serverPort != 0) {
        std::vector<PlayerRun> runs(static_cast<size_t>(clients));
        std::atomic<int> ready{0};
        std::atomic<int64_t> endTicks{0};
        std::vector<std::thread> threads;
        for (PlayerRun& run : runs)
            threads.emplace_back([&run, &ready, &endTicks] { Play(run, ready, endTicks); });
        while (ready.load() < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        endTicks = (Clock::now() + std::chrono::seconds(seconds)).time_since_epoch().count();
        for (std::thread& t : threads) t.join();
        std::vector<double> all;
        int failures = 0, lost = 0;
        for (const PlayerRun& r : runs) {
            all.insert(all.end(), r.latencies.begin(), r.latencies.end());
            failures += r.failures;
            if (r.lost) {
                ++lost;
                std::fprintf(stderr, "lost: %s\n", r.why.c_str());
            }
        }
        std::sort(all.begin(), all.end());
        auto at = [&](double q) {
            return all.empty() ? 0.0 : all[std::min(all.size() - 1, size_t(q * all.size()))];
        };
        std::printf(
            "%s store, %d clients, %d s: %zu writes, %.0f per second, %d refused;"
            " latency p50 %.2f ms, p99 %.2f ms, max %.2f ms; players with a lost write: %d\n",
            storeEnv != nullptr && *storeEnv != 0 ? "postgresql" : "sqlite", clients, seconds,
            all.size(), static_cast<double>(all.size()) / seconds, failures, at(0.5), at(0.99),
            all.empty() ? 0.0 : all.back(), lost);
        status = lost == 0 && failures == 0 ? 0 : 1;
    }
    bench::StopServer(pid);
    std::filesystem::remove_all(dir);
    return status;
}
