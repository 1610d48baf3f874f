// The leaderboard at 100,000 scores: one run of the score verifier, and the
// game's queries as the server answers them (without HTTP): the page of all
// players and of one level, each with the player's own row below a full
// page, and, for comparison, a query the ranked index cannot answer, which
// reads the whole collection. The store is a fresh SQLite file, or the
// (empty) database MV_BENCH_STORE names (bench/leaderboard_postgres.sh
// starts a private PostgreSQL for it). Seeding is not timed.
//
//   ./build/release/bench/leaderboard_bench --benchmark_min_time=1

#include <benchmark/benchmark.h>
#include <mv_assets.h>
#include <mv_build_settings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "apps/mergeverse-config/config_check.h"
#include "apps/mergeverse-server/score_verifier.h"
#include "game/cloud/high_score_data.h"
#include "game/config/config.h"
#include "server/document_service.h"
#include "server/store.h"

namespace {

constexpr int kScores = 100000;
constexpr int kLevels = 10;
constexpr int kPage = 50;  // TopScoreCount

// Shared by the benchmarks here and filled by Setup. Globals are destroyed in reverse order, so
// documents, which is built on *store, goes before the store does.
std::unique_ptr<server::Store> store;
std::unique_ptr<game::Config> config;
std::unique_ptr<server::DocumentService> documents;
std::string folder;
// True once the verifier has succeeded on this store. Page tests it, so the page benchmarks also
// find ranks when they are run alone through a filter.
bool ranked = false;

// Builds one player's entry from its index, so the same i yields the same id and level whatever
// the score: i = 254 gives thirty zeros followed by ff, and level 1 + 254 % 10 = 5.
game::HighScoreModelData Score(int i, double score) {
    game::HighScoreModelData d;
    char id[40];
    std::snprintf(id, sizeof id, "%032x", i + 1);
    d.PlayerId = id;
    d.PlayerName = "Player " + std::to_string(i);
    d.PlayerLevel = 1 + i % kLevels;
    d.UnverifiedScore = score;
    d.HighestObjectUnlocked = 8;
    d.ObjectCounts = R"({"8":20,"7":30,"6":25,"5":12})";
    if (*d.PlayerLevel > 1) d.PrestigeMultiplier = 2;
    d.CheckSum = game::HighScoreCheckSum(d);
    return d;
}

server::DocumentWrite Write(const game::HighScoreModelData& d) {
    server::DocumentWrite w;
    w.document.collection = game::kHighScoreCollection;
    w.document.key = game::HighScoreKey(d.PlayerId, *d.PlayerLevel);
    w.document.owner = d.PlayerId;
    w.document.body = game::HighScoreFields(d).dump();
    w.document.readPermission = server::Permission::Public;
    w.document.writePermission = server::Permission::Owner;
    return w;
}

// Opens, migrates and seeds the store on the first call; once that has worked, later calls return
// at once, so the benchmarks share one collection and see what earlier ones wrote to it. Callers
// run it before their timed loop.
bool Setup() {
    if (store) return true;
    std::string error;
    const char* address = std::getenv("MV_BENCH_STORE");
    std::string where;
    // A variable set to an empty string counts as unset and selects the SQLite file.
    if (address != nullptr && *address != 0) {
        where = address;
    } else {
        folder = std::filesystem::temp_directory_path() / "mv-leaderboard-bench";
        std::filesystem::remove_all(folder);
        where = folder + "/store.sqlite";
    }
    store = server::OpenStore(where, &error);
    if (!store || !store->Migrate(&error)) {
        std::fprintf(stderr, "store: %s\n", error.c_str());
        return false;
    }
    // The result arrives through the last argument; an unset config, not the return value, is what
    // counts as failure here.
    configcheck::CheckConfigText(mv_assets::DefaultConfigText(), false, mv_build::kAppVersion,
                                 nullptr, &config);
    if (!config) return false;
    std::mt19937 random(7);
    // Powers of ten with an even exponent spread the scores equally over the magnitudes from 10 to
    // 100 million: an exponent of 3.7 gives about 5012. The fixed seed repeats the same scores on
    // each run.
    std::uniform_real_distribution<double> exponent(1, 8);
    std::vector<server::DocumentWrite> batch;
    for (int i = 0; i < kScores; ++i) {
        batch.push_back(Write(Score(i, std::pow(10.0, exponent(random)))));
        if (batch.size() == 5000 || i == kScores - 1) {
            if (store->ApplyWrites(batch, 1, &error).outcome !=
                server::WriteResult::Outcome::Applied) {
                std::fprintf(stderr, "seeding: %s\n", error.c_str());
                return false;
            }
            batch.clear();
        }
    }
    documents = std::make_unique<server::DocumentService>(*store, 3600, [] { return 1; });
    std::fprintf(stderr, "seeded %d scores in %s\n", kScores, store->Kind());
    return true;
}

server::ApiAnswer Query(const nlohmann::json& query) {
    server::UserRecord player;
    player.id = "bench-player";
    return documents->Query(player, query.dump());
}

nlohmann::json Filter(const char* field, const char* op, double value) {
    return {{"field", field}, {"op", op}, {"value", value}};
}

nlohmann::json Order(const char* field, const char* direction) {
    return nlohmann::json::array({{{"field", field}, {"direction", direction}}});
}

// Times VerifyScores alone. Before each pass, with the clock stopped, it gives changedPerRun
// randomly chosen entries a new score; 0 leaves the store as it stands.
void Verify(benchmark::State& state, int changedPerRun) {
    if (!Setup()) {
        state.SkipWithError("no store");
        return;
    }
    std::mt19937 random(11);
    // Both ends are included, hence kScores - 1. An index can be drawn twice, so a pass may touch
    // fewer documents than changedPerRun.
    std::uniform_int_distribution<int> who(0, kScores - 1);
    std::uniform_real_distribution<double> exponent(1, 8);
    scoreverifier::VerifyReport last;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<server::DocumentWrite> changed;
        for (int i = 0; i < changedPerRun; ++i) {
            server::DocumentWrite w = Write(Score(who(random), std::pow(10.0, exponent(random))));
            // Merged by the player: the verifier's fields stay until it runs.
            std::string error;
            std::optional<server::DocumentRecord> was =
                store->GetDocument(w.document.collection, w.document.key, &error);
            if (was) {
                nlohmann::json body = nlohmann::json::parse(was->body);
                // The update replaces the fields present in the new body and keeps the rest: a
                // stored GlobalRank of 9 survives while UnverifiedScore takes its new value.
                body.update(nlohmann::json::parse(w.document.body));
                w.document.body = body.dump();
            }
            changed.push_back(std::move(w));
        }
        std::string error;
        if (!changed.empty()) store->ApplyWrites(changed, 2, &error);
        state.ResumeTiming();
        std::optional<scoreverifier::VerifyReport> report =
            scoreverifier::VerifyScores(*store, *config, 3, nullptr, &error);
        if (!report) {
            state.SkipWithError(error.c_str());
            return;
        }
        last = *report;
        ranked = true;
    }
    state.counters["scores"] = static_cast<double>(last.documents);
    state.counters["written"] = static_cast<double>(last.written);
}

// The first run ranks every score; later ones with 1% of the scores new.
void BM_VerifyFirstRun(benchmark::State& state) {
    Verify(state, 0);
}
// One iteration only: a second pass would find the ranks the first one wrote and no longer measure
// ranking from scratch.
BENCHMARK(BM_VerifyFirstRun)->Iterations(1)->Unit(benchmark::kMillisecond);
void BM_VerifyAfter1000NewScores(benchmark::State& state) {
    Verify(state, 1000);
}
BENCHMARK(BM_VerifyAfter1000NewScores)->Iterations(3)->Unit(benchmark::kMillisecond);

// The page and, as for a player below it, the next lower score.
void Page(benchmark::State& state, int level) {
    if (!Setup()) {
        state.SkipWithError("no store");
        return;
    }
    std::string error;
    // Runs untimed and only if no benchmark has ranked the scores yet, as the page filters below
    // need the rank fields.
    if (!ranked && scoreverifier::VerifyScores(*store, *config, 3, nullptr, &error)) ranked = true;
    nlohmann::json page = {{"collection", "high-score"}, {"limit", kPage}};
    nlohmann::json own = {
        {"collection", "high-score"}, {"orderBy", Order("Score", "desc")}, {"limit", 1}};
    // Level 0 stands for all players, since the seeded levels start at 1.
    if (level == 0) {
        page["where"] = nlohmann::json::array({Filter("GlobalRank", ">", 0)});
        page["orderBy"] = Order("GlobalRank", "asc");
        // 5000 lies inside the seeded range: its log10 is about 3.7, and (3.7 - 1) / 7 puts some
        // 39% of the scores below it, so there is a row to find.
        own["where"] = nlohmann::json::array({Filter("Score", "<", 5000)});
    } else {
        page["where"] = nlohmann::json::array(
            {Filter("PlayerLevel", "==", level), Filter("LevelRank", ">", 0)});
        page["orderBy"] = Order("LevelRank", "asc");
        own["where"] =
            nlohmann::json::array({Filter("PlayerLevel", "==", level), Filter("Score", "<", 5000)});
    }
    size_t rows = 0;
    for (auto _ : state) {
        server::ApiAnswer a = Query(page), b = Query(own);
        if (a.status != 200 || b.status != 200) {
            state.SkipWithError("query refused");
            return;
        }
        // A full page and the own row make 51. The parsing is inside the timed loop, so it is part
        // of the reported time along with both queries.
        rows = nlohmann::json::parse(a.body)["documents"].size() +
               nlohmann::json::parse(b.body)["documents"].size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
void BM_AllPlayersPageAndOwnRow(benchmark::State& state) {
    Page(state, 0);
}
BENCHMARK(BM_AllPlayersPageAndOwnRow)->Unit(benchmark::kMillisecond);
void BM_LevelPageAndOwnRow(benchmark::State& state) {
    // With levels dealt out by i % 10, level 3 holds 10000 of the 100000 entries.
    Page(state, 3);
}
BENCHMARK(BM_LevelPageAndOwnRow)->Unit(benchmark::kMillisecond);

// What every leaderboard query cost before the ranked index.
void BM_QueryReadingEveryScore(benchmark::State& state) {
    if (!Setup()) {
        state.SkipWithError("no store");
        return;
    }
    const nlohmann::json query = {{"collection", "high-score"},
                                  {"orderBy", Order("UnverifiedScore", "desc")},
                                  {"limit", kPage}};
    for (auto _ : state) benchmark::DoNotOptimize(Query(query));
}
BENCHMARK(BM_QueryReadingEveryScore)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
