// The server's suite, run once on SQLite and once on a private PostgreSQL:
// the store itself, the configuration texts over HTTP with their validators,
// publishing, the schema migrations, a clean stop, and the players' side:
// sign-in, documents with their access rules, batches, versions and limits,
// seen by two signed-in clients.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "game/cloud/high_score_data.h"
#include "platform/http_curl_client.h"
#include "server/config_service.h"
#include "server/migrations.h"
#include "server/store.h"
#include "tests/server/private_postgres.h"
#include "tests/support/run_program.h"
#include "tests/support/server_process.h"
#include "tests/support/temp_dir.h"

namespace {

servertest::PrivatePostgres postgres;

class PostgresEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string error;
        if (!postgres.Start(&error)) ADD_FAILURE() << "no private PostgreSQL: " << error;
    }
    void TearDown() override { postgres.Stop(); }
};

std::string ShippedText() {
    return testsupport::ReadWholeFile(std::string(MV_TEST_SOURCE_DIR) + "/assets/config.tsv");
}

// The shipped text as `version` (the first number in the text is its version).
std::string Version(int version) {
    std::string text = ShippedText();
    const std::string key = "\tConfigVersion\tint\t";
    const size_t at = text.find(key) + key.size();
    return text.replace(at, text.find('\t', at) - at, std::to_string(version));
}

// One store per test: a SQLite file in a temporary folder, or a new
// database on the private PostgreSQL.
class ServerSuite : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            address = dir.File("store.sqlite");
        } else {
            ASSERT_TRUE(postgres.Running());
            std::string error;
            address = postgres.NewDatabase(&error);
            ASSERT_FALSE(address.empty()) << error;
        }
    }

    platform::HttpResponse Get(const testsupport::ServerProcess& server, const std::string& path,
                               const std::string& ifNoneMatch = "") {
        platform::HttpRequest request;
        request.url = server.Base() + path;
        if (!ifNoneMatch.empty()) request.headers.emplace_back("If-None-Match", ifNoneMatch);
        return http.Get(request, nullptr);
    }

    testsupport::ServerRun Publish(const std::string& text, bool developer = false) {
        const std::string file = dir.File("publish.tsv");
        std::ofstream(file, std::ios::binary) << text;
        std::vector<std::string> args = {"config", "publish", "--store", address, file};
        if (developer) args.insert(args.begin() + 2, "--developer");
        return testsupport::RunServerCommand(args);
    }

    testsupport::TempDir dir;
    std::string address;
    platform::HttpCurlClient http;
};

TEST_P(ServerSuite, TheStoreKeepsEveryTextAsGivenAndReplacesItOnTheNextPut) {
    std::string error;
    std::unique_ptr<server::Store> store = server::OpenStore(address, &error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->Migrate(&error)) << error;
    ASSERT_TRUE(store->Migrate(&error)) << "a second run finds nothing to do: " << error;
    EXPECT_EQ(store->SchemaVersion(&error), static_cast<int>(server::Migrations().size()));
    EXPECT_STREQ(store->Kind(), GetParam().c_str());

    EXPECT_FALSE(store->GetConfig("production", &error));
    EXPECT_TRUE(error.empty()) << error;
    // Values that would change a statement pasted together from text.
    const std::string channel = "x'); DROP TABLE config_texts; --";
    const std::string text = "it's \"quoted\"\t\\ and ünïcode\n$1 ?1";
    ASSERT_TRUE(store->PutConfig(channel, {text, "\"e1\"", 4, 100}, &error)) << error;
    ASSERT_TRUE(store->PutConfig("production", {"p", "\"p\"", 1, 1}, &error)) << error;
    std::optional<server::ConfigRecord> got = store->GetConfig(channel, &error);
    ASSERT_TRUE(got) << error;
    EXPECT_EQ(got->text, text);
    EXPECT_EQ(got->etag, "\"e1\"");
    EXPECT_EQ(got->version, 4);
    EXPECT_EQ(got->publishedAt, 100);
    ASSERT_TRUE(store->PutConfig(channel, {"second", "\"e2\"", 5, 200}, &error)) << error;
    EXPECT_EQ(store->GetConfig(channel, &error)->text, "second");
    EXPECT_EQ(store->GetConfig("production", &error)->text, "p");
}

TEST_P(ServerSuite, ServesTheConfigWithAValidatorAndAPublishedTextFromTheNextRequest) {
    testsupport::ServerProcess server(address);
    ASSERT_GT(server.Port(), 0) << server.Log();

    // Until something is published: the text shipped with the game.
    platform::HttpResponse first = Get(server, "/mergeverse/config.tsv");
    ASSERT_TRUE(first.completed) << first.error;
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, ShippedText());
    ASSERT_FALSE(first.etag.empty());
    struct Validator {
        std::string header;
        int status;
    };
    for (const Validator& v : std::vector<Validator>{{first.etag, 304},
                                                     {"W/" + first.etag, 304},
                                                     {"\"other\", " + first.etag, 304},
                                                     {"*", 304},
                                                     {"\"other\"", 200}}) {
        platform::HttpResponse again = Get(server, "/mergeverse/config.tsv", v.header);
        EXPECT_EQ(again.status, v.status) << v.header;
        EXPECT_EQ(again.body.empty(), v.status == 304) << v.header;
    }

    // Publishing while it runs: the next request gets the new text, and the
    // old validator no longer matches.
    testsupport::ServerRun run = Publish(Version(7));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    platform::HttpResponse published = Get(server, "/mergeverse/config.tsv", first.etag);
    EXPECT_EQ(published.status, 200);
    EXPECT_EQ(published.body, Version(7));
    EXPECT_NE(published.etag, first.etag);
    EXPECT_EQ(Get(server, "/mergeverse/config.tsv", published.etag).status, 304);
    // The developer channel is its own.
    EXPECT_EQ(Get(server, "/mergeverse/config-dev.tsv").body, ShippedText());
    ASSERT_EQ(Publish(Version(8), true).status, 0);
    EXPECT_EQ(Get(server, "/mergeverse/config-dev.tsv").body, Version(8));
    EXPECT_EQ(Get(server, "/mergeverse/config.tsv").body, Version(7));

    platform::HttpResponse health = Get(server, "/healthz");
    EXPECT_EQ(health.status, 200);
    EXPECT_NE(health.body.find(GetParam()), std::string::npos) << health.body;
    EXPECT_EQ(Get(server, "/mergeverse/other.tsv").status, 404);
    EXPECT_EQ(server.Stop(), 0) << server.Log();
}

TEST_P(ServerSuite, PublishRefusesATextTheGameWouldRefuse) {
    ASSERT_EQ(Publish(Version(4)).status, 0);
    std::string broken = Version(9);
    broken.replace(broken.find("\tStartingGems\tint\t") + 18, 1, "x");
    std::string newerApp = Version(9);
    const std::string key = "\tMinClientVersionAndroid\tfloat\t";
    const size_t at = newerApp.find(key) + key.size();
    newerApp.replace(at, newerApp.find('\t', at) - at, "99");
    for (const std::string& text : {broken, newerApp, std::string("no config at all")}) {
        testsupport::ServerRun run = Publish(text);
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.err.find("not published"), std::string::npos) << run.err;
    }
    std::string error;
    std::unique_ptr<server::Store> store = server::OpenStore(address, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetConfig(server::kProductionChannel, &error)->text, Version(4));
}

// SIGTERM while an answer is on its way: the answer is finished, then the
// server ends cleanly.
TEST_P(ServerSuite, StopsOnSigtermAfterTheAnswersInFlight) {
    // A text big enough that the answer waits on the client reading it.
    ASSERT_EQ(
        Publish(Version(5) + "ConfigSheetName=Padding\n" + std::string(3 << 20, 'x') + "\n").status,
        0);
    testsupport::ServerProcess server(address);
    ASSERT_GT(server.Port(), 0) << server.Log();

    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    int small = 4096;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(server.Port()));
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    const std::string request =
        "GET /mergeverse/config.tsv HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    std::string got;
    char buffer[4096];
    while (got.size() < 100000) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        ASSERT_GT(n, 0);
        got.append(buffer, static_cast<size_t>(n));
    }

    std::thread stopper([&] { server.Stop(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        got.append(buffer, static_cast<size_t>(n));
    close(fd);
    stopper.join();
    const size_t body = got.find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(got.size() - body - 4, Version(5).size() + 24 + (3 << 20) + 1);
    EXPECT_NE(server.Log().find("stopping on SIGTERM"), std::string::npos) << server.Log();
    EXPECT_NE(server.Log().find("stopped"), std::string::npos) << server.Log();
}

// A signed-in player of the tests, talking JSON to the server.
struct Player {
    std::string base, userId, shortId, token;
    platform::HttpCurlClient* http = nullptr;

    platform::HttpResponse Call(const std::string& method, const std::string& path,
                                const nlohmann::json& body = nullptr,
                                const std::string& authorization = "") const {
        platform::HttpRequest request;
        request.url = base + path;
        request.method = method;
        if (!body.is_null()) {
            request.body = body.dump();
            request.headers.emplace_back("Content-Type", "application/json");
        }
        const std::string auth = authorization.empty() ? "Bearer " + token : authorization;
        if (auth != "none") request.headers.emplace_back("Authorization", auth);
        return http->Send(request, nullptr);
    }
    int Status(const std::string& method, const std::string& path,
               const nlohmann::json& body = nullptr) const {
        return Call(method, path, body).status;
    }
};

nlohmann::json Json(const platform::HttpResponse& response) {
    return nlohmann::json::parse(response.body, nullptr, false);
}

class PlayerSuite : public ServerSuite {
protected:
    Player SignIn(const testsupport::ServerProcess& server, const std::string& token = "") {
        Player p{server.Base(), "", "", "", &http};
        platform::HttpResponse r = p.Call("POST", "/v1/auth/anonymous", nullptr,
                                          token.empty() ? "none" : "Bearer " + token);
        EXPECT_EQ(r.status, 200) << r.body;
        nlohmann::json j = Json(r);
        if (j.is_object() && j.contains("token")) {
            p.userId = j["userId"];
            p.shortId = j["shortId"];
            p.token = j["token"];
        }
        return p;
    }

    // What only the server writes: a reward for `owner`, a verified score.
    void ServerWrites(const std::string& collection, const std::string& key,
                      const std::string& owner, const nlohmann::json& fields,
                      server::Permission read, server::Permission write) {
        std::string error;
        std::unique_ptr<server::Store> store = server::OpenStore(address, &error);
        ASSERT_TRUE(store) << error;
        server::DocumentWrite w;
        w.document = {collection, key, owner, fields.dump(), read, write, 0, 0};
        EXPECT_EQ(store->ApplyWrites({w}, 1, &error).outcome, server::WriteResult::Outcome::Applied)
            << error;
    }
};

TEST_P(PlayerSuite, SignInGivesAStableIdentityAndRefusesForgedAndExpiredTokens) {
    testsupport::ServerProcess server(address, {"--token-lifetime", "2"});
    ASSERT_GT(server.Port(), 0) << server.Log();
    Player a = SignIn(server);
    ASSERT_EQ(a.userId.size(), 32u);
    EXPECT_EQ(a.shortId, a.userId.substr(0, 8));
    EXPECT_EQ(a.token.size(), 64u);
    EXPECT_NE(SignIn(server).userId, a.userId);

    // Signing in again with the token: the same player, a new token, and
    // the old one no longer works.
    Player again = SignIn(server, a.token);
    EXPECT_EQ(again.userId, a.userId);
    EXPECT_NE(again.token, a.token);
    EXPECT_EQ(a.Status("GET", "/v1/documents/cloud-save/" + a.userId), 401);
    EXPECT_EQ(again.Status("GET", "/v1/documents/cloud-save/" + a.userId), 404);

    // Only the token's hash is stored.
    std::string error;
    std::unique_ptr<server::Store> store = server::OpenStore(address, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_FALSE(store->FindUserByTokenHash(again.token, &error));
    EXPECT_EQ(store->FindUserByShortId(again.shortId, &error)->id, again.userId);

    std::string changed = again.token;
    changed[10] = changed[10] == 'a' ? 'b' : 'a';
    for (const std::string& forged :
         {std::string("none"), "Bearer " + changed, "Bearer " + std::string(64, '0'),
          std::string("Bearer short"), "Basic " + again.token, "Bearer " + again.token + "0"}) {
        platform::HttpResponse r =
            again.Call("GET", "/v1/documents/cloud-save/" + again.userId, nullptr, forged);
        EXPECT_EQ(r.status, 401) << forged;
        EXPECT_TRUE(Json(r).contains("error")) << r.body;
    }
    EXPECT_NE(server.Log().find("GET /v1/documents"), std::string::npos);
    EXPECT_EQ(server.Log().find(again.token), std::string::npos) << "the token is never logged";

    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    platform::HttpResponse expired = again.Call("GET", "/v1/documents/cloud-save/" + again.userId);
    EXPECT_EQ(expired.status, 401);
    EXPECT_NE(expired.body.find("expired"), std::string::npos) << expired.body;
    EXPECT_EQ(again.Call("POST", "/v1/auth/anonymous").status, 401);
}

TEST_P(PlayerSuite, TwoPlayersReachOnlyWhatTheRulesAllow) {
    testsupport::ServerProcess server(address);
    ASSERT_GT(server.Port(), 0) << server.Log();
    Player a = SignIn(server), b = SignIn(server);
    const std::string saveA = "/v1/documents/cloud-save/" + a.userId;
    const std::string scoreA = "/v1/documents/high-score/" + a.userId + "-1";
    const std::string rewardB = "/v1/documents/remote-reward/gift-1";
    const nlohmann::json save = {{"fields", {{"GameData", "{}"}, {"PlayerId", "p"}}}};
    ASSERT_EQ(a.Status("PUT", saveA, save), 200);
    ASSERT_EQ(a.Status("PUT", scoreA, {{"fields", {{"UnverifiedScore", 5.5}}}}), 200);
    ServerWrites("remote-reward", "gift-1", b.userId, {{"Gems", 10}}, server::Permission::Owner,
                 server::Permission::None);

    struct Case {
        const Player* who;
        std::string method, path;
        nlohmann::json body;
        int status;
        std::string message;  // part of the refusal's text
    };
    const nlohmann::json verified = {{"fields", {{"UnverifiedScore", 9}, {"Score", 9}}}};
    const Case cases[] = {
        {&b, "GET", saveA, nullptr, 403, "theirs alone"},
        {&b, "PUT", saveA, save, 403, "theirs alone"},
        {&b, "DELETE", saveA, nullptr, 403, "theirs alone"},
        {&b, "PUT", "/v1/documents/cloud-save/" + b.userId + "x", save, 403, "theirs alone"},
        {&a, "PUT", scoreA, verified, 403, "Score"},
        {&a, "PUT", scoreA, {{"merge", true}, {"fields", {{"GlobalRank", 1}}}}, 403, "GlobalRank"},
        {&a, "PUT", scoreA, {{"fields", {{"LevelRank", 1}}}}, 403, "LevelRank"},
        {&b, "PUT", scoreA, {{"fields", {{"UnverifiedScore", 1}}}}, 403, "own scores"},
        {&a, "PUT", "/v1/documents/high-score/" + a.userId + "-x", save, 403, "own scores"},
        {&a, "GET", rewardB, nullptr, 403, "another player"},
        {&a, "DELETE", rewardB, nullptr, 403, "another player"},
        {&b, "PUT", rewardB, {{"fields", {{"Gems", 1000}}}}, 403, "server only"},
        {&a, "PUT", "/v1/documents/remote-reward/mine", save, 403, "server only"},
        {&a, "GET", "/v1/documents/users/" + a.userId, nullptr, 403, "not open"},
        {&a, "GET", "/v1/documents/cloud-save/bad%20key", nullptr, 400, "letters"},
        {&a, "PUT", saveA, {{"fields", 3}}, 400, "fields"},
        {&b, "GET", scoreA, nullptr, 200, ""},
        {&b, "GET", rewardB, nullptr, 200, ""},
        {&a, "GET", saveA, nullptr, 200, ""},
    };
    for (const Case& c : cases) {
        platform::HttpResponse r = c.who->Call(c.method, c.path, c.body);
        EXPECT_EQ(r.status, c.status) << c.method << " " << c.path << ": " << r.body;
        if (!c.message.empty()) {
            EXPECT_NE(Json(r).value("error", "").find(c.message), std::string::npos)
                << c.method << " " << c.path << ": " << r.body;
        }
    }
    EXPECT_EQ(Json(a.Call("GET", saveA))["fields"]["PlayerId"], "p");
    EXPECT_EQ(Json(b.Call("GET", scoreA))["fields"]["UnverifiedScore"], 5.5);

    // The verifier's fields outlive the player's next whole set.
    ServerWrites("high-score", a.userId + "-1", a.userId, {{"UnverifiedScore", 5.5}, {"Score", 5}},
                 server::Permission::Public, server::Permission::Owner);
    ASSERT_EQ(a.Status("PUT", scoreA, {{"fields", {{"UnverifiedScore", 7}}}}), 200);
    nlohmann::json kept = Json(b.Call("GET", scoreA))["fields"];
    EXPECT_EQ(kept["Score"], 5);
    EXPECT_EQ(kept["UnverifiedScore"], 7);

    EXPECT_EQ(b.Status("DELETE", rewardB), 200);
    EXPECT_EQ(b.Status("GET", rewardB), 404);
}

TEST_P(PlayerSuite, BatchesApplyWholeOrNotAtAllAndStaleVersionsAreRefused) {
    testsupport::ServerProcess server(address);
    ASSERT_GT(server.Port(), 0) << server.Log();
    Player a = SignIn(server);
    const std::string saveA = "/v1/documents/cloud-save/" + a.userId;
    auto version = [&] { return Json(a.Call("GET", saveA)).value("version", -1); };
    auto write = [&](const std::string& op, const std::string& collection, const std::string& key,
                     const nlohmann::json& fields) {
        nlohmann::json w = {{"op", op}, {"collection", collection}, {"key", key}};
        if (!fields.is_null()) w["fields"] = fields;
        return w;
    };
    ASSERT_EQ(a.Status("PUT", saveA, {{"fields", {{"GameData", "one"}, {"Keep", 1}}}}), 200);
    ASSERT_EQ(version(), 1);

    // One refused write: nothing of the batch is applied.
    platform::HttpResponse refused =
        a.Call("POST", "/v1/batch",
               {{"writes",
                 {write("set", "cloud-save", a.userId, {{"GameData", "two"}}),
                  write("merge", "high-score", a.userId + "-1",
                        {{"UnverifiedScore", 1}, {"Score", 1}})}}});
    EXPECT_EQ(refused.status, 403) << refused.body;
    EXPECT_NE(refused.body.find("write 1"), std::string::npos) << refused.body;
    EXPECT_EQ(version(), 1);
    EXPECT_EQ(a.Status("GET", "/v1/documents/high-score/" + a.userId + "-1"), 404);

    // The same with a stale version inside, found only in the transaction.
    nlohmann::json stale = write("merge", "high-score", a.userId + "-1", {{"UnverifiedScore", 1}});
    stale["version"] = 4;
    platform::HttpResponse conflict = a.Call(
        "POST", "/v1/batch",
        {{"writes", {write("merge", "cloud-save", a.userId, {{"GameData", "two"}}), stale}}});
    EXPECT_EQ(conflict.status, 409) << conflict.body;
    EXPECT_EQ(Json(a.Call("GET", saveA))["fields"]["GameData"], "one");

    // A merge keeps the fields it does not name; a whole set replaces them.
    platform::HttpResponse applied =
        a.Call("POST", "/v1/batch",
               {{"writes",
                 {write("merge", "cloud-save", a.userId, {{"GameData", "two"}}),
                  write("set", "high-score", a.userId + "-1", {{"UnverifiedScore", 1}})}}});
    ASSERT_EQ(applied.status, 200) << applied.body;
    EXPECT_EQ(Json(applied)["versions"], nlohmann::json::array({2, 1}));
    nlohmann::json merged = Json(a.Call("GET", saveA))["fields"];
    EXPECT_EQ(merged["GameData"], "two");
    EXPECT_EQ(merged["Keep"], 1);

    struct Case {
        std::string method, path;
        nlohmann::json body;
        int status;
    };
    const Case cases[] = {
        {"PUT", saveA, {{"fields", {{"GameData", "x"}}}, {"version", 1}}, 409},
        {"PUT", saveA, {{"fields", {{"GameData", "x"}}}, {"version", 0}}, 409},
        {"PUT", saveA, {{"fields", {{"GameData", "x"}}}, {"merge", true}, {"version", 1}}, 409},
        {"DELETE", saveA + "?version=1", nullptr, 409},
        {"PUT", saveA, {{"fields", {{"GameData", "three"}}}, {"version", 2}}, 200},
        {"PUT", saveA, {{"fields", {{"GameData", "four"}}}}, 200},
        {"DELETE", saveA + "?version=4", nullptr, 200},
        {"PUT", saveA, {{"fields", {{"GameData", "new"}}}, {"version", 0}}, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a.Status(c.method, c.path, c.body), c.status) << c.method << " " << c.body;
    EXPECT_EQ(Json(a.Call("GET", saveA))["fields"]["GameData"], "new");

    const nlohmann::json twice = {{"writes",
                                   {write("merge", "cloud-save", a.userId, {{"A", 1}}),
                                    write("merge", "cloud-save", a.userId, {{"B", 1}})}}};
    EXPECT_EQ(a.Status("POST", "/v1/batch", twice), 400);
    EXPECT_EQ(a.Status("POST", "/v1/batch", {{"writes", nlohmann::json::array()}}), 400);
}

TEST_P(PlayerSuite, QueriesFilterOrderAndLimitWhatThePlayerMayRead) {
    testsupport::ServerProcess server(address);
    ASSERT_GT(server.Port(), 0) << server.Log();
    Player a = SignIn(server), b = SignIn(server);
    struct Score {
        const Player* who;
        int level;
        double score;
    };
    for (const Score& s : {Score{&a, 1, 10}, Score{&a, 2, 30}, Score{&b, 1, 20}, Score{&b, 2, 5}})
        ASSERT_EQ(
            s.who->Status(
                "PUT", "/v1/documents/high-score/" + s.who->userId + "-" + std::to_string(s.level),
                {{"fields",
                  {{"PlayerId", s.who->userId},
                   {"PlayerLevel", s.level},
                   {"UnverifiedScore", s.score}}}}),
            200);
    ASSERT_EQ(a.Status("PUT", "/v1/documents/cloud-save/" + a.userId, {{"fields", {{"X", 1}}}}),
              200);
    ASSERT_EQ(b.Status("PUT", "/v1/documents/cloud-save/" + b.userId, {{"fields", {{"X", 2}}}}),
              200);

    auto keys = [&](const Player& who, const nlohmann::json& query) {
        platform::HttpResponse r = who.Call("POST", "/v1/query", query);
        std::vector<std::string> found;
        nlohmann::json j = Json(r);
        if (r.status != 200 || !j.contains("documents")) return std::vector<std::string>{r.body};
        for (const auto& d : j["documents"]) found.push_back(d["key"]);
        return found;
    };
    const auto desc =
        nlohmann::json::array({{{"field", "UnverifiedScore"}, {"direction", "desc"}}});
    EXPECT_EQ(keys(a, {{"collection", "high-score"}, {"orderBy", desc}}),
              (std::vector<std::string>{a.userId + "-2", b.userId + "-1", a.userId + "-1",
                                        b.userId + "-2"}));
    EXPECT_EQ(keys(a, {{"collection", "high-score"},
                       {"where", {{{"field", "PlayerLevel"}, {"op", "=="}, {"value", 1}}}},
                       {"orderBy", desc},
                       {"limit", 1}}),
              std::vector<std::string>{b.userId + "-1"});
    EXPECT_EQ(keys(a, {{"collection", "high-score"},
                       {"where",
                        {{{"field", "UnverifiedScore"}, {"op", "<"}, {"value", 30}},
                         {{"field", "UnverifiedScore"}, {"op", ">="}, {"value", 10}}}},
                       {"orderBy", {{{"field", "UnverifiedScore"}}}}}),
              (std::vector<std::string>{a.userId + "-1", b.userId + "-1"}));
    // Saves: each player sees only their own.
    EXPECT_EQ(keys(b, {{"collection", "cloud-save"}}), std::vector<std::string>{b.userId});
    EXPECT_EQ(a.Status("POST", "/v1/query", {{"collection", "users"}}), 403);
    EXPECT_EQ(a.Status("POST", "/v1/query",
                       {{"collection", "high-score"},
                        {"where", {{{"field", "X"}, {"op", "LIKE"}, {"value", 1}}}}}),
              400);
}

TEST_P(PlayerSuite, TooManyRequestsAreAskedToWait) {
    testsupport::ServerProcess server(address, {"--rate-per-user", "3", "--rate-per-address", "6"});
    ASSERT_GT(server.Port(), 0) << server.Log();
    Player a = SignIn(server);
    const std::string saveA = "/v1/documents/cloud-save/" + a.userId;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.Status("GET", saveA), 404);
    platform::HttpResponse limited = a.Call("GET", saveA);
    EXPECT_EQ(limited.status, 429);
    EXPECT_GT(limited.retryAfterSeconds, 0);
    EXPECT_TRUE(Json(limited).contains("error"));
    // The address has one request left: the next sign-in, then none.
    SignIn(server);
    platform::HttpResponse address = a.Call("POST", "/v1/auth/anonymous", nullptr, "none");
    EXPECT_EQ(address.status, 429);
    EXPECT_GT(address.retryAfterSeconds, 0);
}

TEST_P(PlayerSuite, OperatorsFindAPlayerByTheGamesShortIdAndGrantGems) {
    testsupport::ServerProcess server(address);
    ASSERT_GT(server.Port(), 0) << server.Log();
    Player a = SignIn(server), b = SignIn(server);
    ASSERT_EQ(
        a.Status("PUT", "/v1/documents/cloud-save/" + a.userId,
                 {{"fields", {{"PlayerId", "abcd1234-0000"}, {"PlayerIdShort", "abcd1234"}}}}),
        200);
    auto grant = [&](const std::string& player, const std::string& gems) {
        return testsupport::RunServerCommand(
            {"reward", "grant", "--store", address, "--player", player, "--gems", gems});
    };
    testsupport::ServerRun first = grant("abcd1234", "50");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(grant("abcd1234", "5").status, 0);
    platform::HttpResponse reward = a.Call("GET", "/v1/documents/remote-reward/abcd1234");
    ASSERT_EQ(reward.status, 200) << reward.body;
    EXPECT_EQ(Json(reward)["fields"]["Gem"], 55);
    EXPECT_EQ(b.Status("GET", "/v1/documents/remote-reward/abcd1234"), 403);
    // The server's short id finds a player with no cloud save yet.
    ASSERT_EQ(grant(b.shortId, "7").status, 0);
    EXPECT_EQ(Json(b.Call("GET", "/v1/documents/remote-reward/" + b.shortId))["fields"]["Gem"], 7);

    testsupport::ServerRun show =
        testsupport::RunServerCommand({"player", "show", "--store", address, "abcd1234"});
    EXPECT_EQ(show.status, 0) << show.err;
    EXPECT_NE(show.out.find(a.userId), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("remote-reward/abcd1234"), std::string::npos) << show.out;
    EXPECT_EQ(show.out.find(a.token), std::string::npos);
    EXPECT_EQ(
        testsupport::RunServerCommand({"player", "show", "--store", address, "ffffffff"}).status,
        1);
    EXPECT_EQ(grant("abcd1234", "0").status, 2);
    EXPECT_EQ(grant("abcd1234", "x").status, 2);
    EXPECT_EQ(grant("x'; --", "5").status, 1);
}

// A score as the game sends it: its checksum made by the game's own code.
nlohmann::json GameScore(const Player& p, int level, double score, double prestige = 0,
                         const std::string& counts = R"({"0":10,"1":2})") {
    game::HighScoreModelData d;
    d.PlayerId = p.userId;
    d.PlayerName = "Player " + p.shortId;
    d.PlayerLevel = level;
    d.UnverifiedScore = score;
    d.HighestObjectUnlocked = 1;
    d.ObjectCounts = counts;
    if (prestige > 0) d.PrestigeMultiplier = prestige;
    d.CheckSum = game::HighScoreCheckSum(d);
    return {{"merge", true}, {"fields", game::HighScoreFields(d)}};
}

TEST_P(PlayerSuite, TheVerifierRanksPlausibleScoresAndLeavesTheOthersUnverified) {
    testsupport::ServerProcess server(address);
    ASSERT_GT(server.Port(), 0) << server.Log();
    Player a = SignIn(server), b = SignIn(server), c = SignIn(server);
    auto path = [](const Player& p, int level) {
        return "/v1/documents/high-score/" + p.userId + "-" + std::to_string(level);
    };
    nlohmann::json forged = GameScore(c, 1, 80);
    forged["fields"]["UnverifiedScore"] = 90;  // the checksum is of 80
    ASSERT_EQ(a.Status("PUT", path(a, 1), GameScore(a, 1, 100)), 200);
    ASSERT_EQ(b.Status("PUT", path(b, 1), GameScore(b, 1, 50)), 200);
    ASSERT_EQ(b.Status("PUT", path(b, 2), GameScore(b, 2, 500, 2)), 200);
    ASSERT_EQ(c.Status("PUT", path(c, 1), forged), 200);
    // Twelve objects of the first two kinds cannot earn a billion a second.
    ASSERT_EQ(c.Status("PUT", path(c, 2), GameScore(c, 2, 1e9)), 200);
    // Level 1 has no prestige multiplier yet.
    ASSERT_EQ(c.Status("PUT", path(c, 3), GameScore(c, 3, 60, 1e12)), 200);

    auto verify = [&] {
        testsupport::ServerRun run =
            testsupport::RunServerCommand({"verify-scores", "--store", address});
        EXPECT_EQ(run.status, 0) << run.err;
        return run.err;
    };
    const std::string log = verify();
    EXPECT_NE(log.find("score " + c.userId + "-1 (version 1) stays unverified: the checksum"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(c.userId + "-2 (version 1) stays unverified: implausible"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(c.userId + "-3 (version 1) stays unverified: PrestigeMultiplier"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("6 scores, 3 verified, 3 unverified"), std::string::npos) << log;

    struct Expected {
        std::string path;
        double score;
        int global, level;
    };
    for (const Expected& e : {Expected{path(b, 2), 500, 1, 1}, Expected{path(a, 1), 100, 2, 1},
                              Expected{path(b, 1), 50, 3, 2}}) {
        nlohmann::json f = Json(c.Call("GET", e.path))["fields"];
        EXPECT_EQ(f.value("Score", -1.0), e.score) << e.path;
        EXPECT_EQ(f.value("GlobalRank", -1), e.global) << e.path;
        EXPECT_EQ(f.value("LevelRank", -1), e.level) << e.path;
    }
    for (int level : {1, 2, 3})
        EXPECT_FALSE(Json(a.Call("GET", path(c, level)))["fields"].contains("Score")) << level;

    // The game's queries, answered from the ranked scores.
    auto keys = [&](const nlohmann::json& query) {
        platform::HttpResponse r = a.Call("POST", "/v1/query", query);
        if (r.status != 200) return std::vector<std::string>{r.body};
        const nlohmann::json answer = Json(r);
        std::vector<std::string> found;
        for (const auto& d : answer["documents"]) found.push_back(d["key"]);
        return found;
    };
    auto filter = [](const char* field, const char* op, double value) {
        return nlohmann::json{{"field", field}, {"op", op}, {"value", value}};
    };
    auto order = [](const char* field, const char* direction) {
        return nlohmann::json::array({{{"field", field}, {"direction", direction}}});
    };
    EXPECT_EQ(keys({{"collection", "high-score"},
                    {"where", nlohmann::json::array({filter("GlobalRank", ">", 0)})},
                    {"orderBy", order("GlobalRank", "asc")},
                    {"limit", 10}}),
              (std::vector<std::string>{b.userId + "-2", a.userId + "-1", b.userId + "-1"}));
    EXPECT_EQ(keys({{"collection", "high-score"},
                    {"where", nlohmann::json::array(
                                  {filter("PlayerLevel", "==", 1), filter("LevelRank", ">", 0)})},
                    {"orderBy", order("LevelRank", "asc")},
                    {"limit", 10}}),
              (std::vector<std::string>{a.userId + "-1", b.userId + "-1"}));
    // The place of a player who is not on the page: the next lower score.
    EXPECT_EQ(keys({{"collection", "high-score"},
                    {"where", nlohmann::json::array(
                                  {filter("PlayerLevel", "==", 1), filter("Score", "<", 70)})},
                    {"orderBy", order("Score", "desc")},
                    {"limit", 1}}),
              std::vector<std::string>{b.userId + "-1"});

    // A new, implausible score takes the player off the board at the next
    // run; the others move up.
    ASSERT_EQ(a.Status("PUT", path(a, 1), GameScore(a, 1, 1e12)), 200);
    EXPECT_EQ(Json(b.Call("GET", path(a, 1)))["fields"].value("Score", -1.0), 100)
        << "the verified score stays until the verifier has seen the new one";
    EXPECT_NE(verify().find(a.userId + "-1 (version 3) stays unverified: implausible"),
              std::string::npos);
    EXPECT_FALSE(Json(b.Call("GET", path(a, 1)))["fields"].contains("GlobalRank"));
    EXPECT_EQ(Json(a.Call("GET", path(b, 1)))["fields"].value("LevelRank", -1), 1);

    // A name is the player's own text: the operator's terminal gets it tamed.
    ASSERT_EQ(
        b.Status("PUT", path(b, 1), {{"merge", true}, {"fields", {{"PlayerName", "Bo\x1b[2J"}}}}),
        200);
    testsupport::ServerRun board =
        testsupport::RunServerCommand({"leaderboard", "--store", address, "--level", "1"});
    EXPECT_EQ(board.status, 0) << board.err;
    EXPECT_NE(board.out.find("Level 1, 1 ranked scores"), std::string::npos) << board.out;
    EXPECT_NE(board.out.find("Bo?[2J"), std::string::npos) << board.out;
    EXPECT_EQ(board.out.find("Player " + a.shortId), std::string::npos) << board.out;
    EXPECT_EQ(
        testsupport::RunServerCommand({"leaderboard", "--store", address, "--limit", "0"}).status,
        2);
}

TEST_P(PlayerSuite, APlayerChoosesTheNameTheBoardShows) {
    testsupport::ServerProcess server(address);
    ASSERT_GT(server.Port(), 0) << server.Log();
    Player a = SignIn(server);
    struct Case {
        nlohmann::json body;
        int status;
    };
    const Case cases[] = {
        {{{"displayName", "Nebula Nell"}}, 200}, {{{"displayName", ""}}, 400},
        {{{"displayName", " padded"}}, 400},     {{{"displayName", std::string(25, 'x')}}, 400},
        {{{"displayName", "tab\there"}}, 400},   {{{"displayName", 5}}, 400},
        {{{"displayName", "Zoë ünd Çé"}}, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a.Status("PUT", "/v1/profile", c.body), c.status) << c.body;
    EXPECT_EQ(a.Call("PUT", "/v1/profile", {{"displayName", "x"}}, "none").status, 401);
    // Signing in again tells the chosen name.
    EXPECT_EQ(Json(a.Call("POST", "/v1/auth/anonymous"))["displayName"], "Zoë ünd Çé");
}

INSTANTIATE_TEST_SUITE_P(Stores, PlayerSuite, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& p) { return p.param; });

INSTANTIATE_TEST_SUITE_P(Stores, ServerSuite, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& p) { return p.param; });

// HTTPS without a proxy: a certificate the client trusts, and a key that
// does not load ends the start.
TEST(ServerTls, ServesHttpsWithTheGivenCertificate) {
    testsupport::TempDir dir;
    const std::string cert = dir.File("cert.pem"), key = dir.File("key.pem");
    testsupport::ProgramRun made = testsupport::RunProgram(
        "/usr/bin/openssl",
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
         "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
    ASSERT_EQ(made.status, 0) << made.err;
    testsupport::ServerProcess server(dir.File("store.sqlite"), {"--cert", cert, "--key", key});
    ASSERT_GT(server.Port(), 0) << server.Log();
    EXPECT_NE(server.Log().find("listening on https://"), std::string::npos) << server.Log();
    const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/healthz";
    testsupport::ProgramRun trusted =
        testsupport::RunProgram("/usr/bin/curl", {"-sS", "--cacert", cert, url});
    EXPECT_EQ(trusted.status, 0) << trusted.err;
    EXPECT_NE(trusted.out.find("\"ok\""), std::string::npos) << trusted.out;
    // Plain HTTP on the TLS port gets no answer.
    platform::HttpCurlClient http;
    platform::HttpRequest plain;
    plain.url = server.Base() + "/healthz";
    plain.totalTimeoutMs = 2000;
    EXPECT_NE(http.Get(plain, nullptr).status, 200);

    testsupport::ServerRun broken = testsupport::RunServerCommand(
        {"--store", dir.File("b.sqlite"), "--port", "0", "--cert", cert, "--key", cert});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("cannot load the certificate"), std::string::npos) << broken.err;
}

TEST(ServerCommandLine, RefusesWhatItCannotServe) {
    testsupport::TempDir dir;
    EXPECT_EQ(testsupport::RunServerCommand({"--help"}).status, 0);
    EXPECT_EQ(testsupport::RunServerCommand({"--port", "70000"}).status, 2);
    EXPECT_EQ(testsupport::RunServerCommand({"--cert", "a.pem"}).status, 2);
    EXPECT_EQ(testsupport::RunServerCommand({"config", "publish"}).status, 2);
    EXPECT_EQ(testsupport::RunServerCommand({"--threads", "0"}).status, 2);
    EXPECT_EQ(testsupport::RunServerCommand({"verify-scores", "--every", "x"}).status, 2);
    // A port that is taken.
    testsupport::ServerProcess first(dir.File("a.sqlite"));
    ASSERT_GT(first.Port(), 0);
    testsupport::ServerRun taken = testsupport::RunServerCommand(
        {"--store", dir.File("b.sqlite"), "--port", std::to_string(first.Port())});
    EXPECT_EQ(taken.status, 1);
    EXPECT_NE(taken.err.find("cannot listen"), std::string::npos) << taken.err;
    // A store that cannot be opened, and a password that stays out of the log.
    testsupport::ServerRun bad = testsupport::RunServerCommand(
        {"--store", "postgresql://user:secret@127.0.0.1:1/none", "--port", "0"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err.find("secret"), std::string::npos) << bad.err;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // One PostgreSQL for the whole program: ctest runs it as one test.
    ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);
    return RUN_ALL_TESTS();
}
