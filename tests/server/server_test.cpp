// The server's suite, run once on SQLite and once on a private PostgreSQL:
// the store itself, the configuration texts over HTTP with their validators,
// publishing, the schema migrations and a clean stop.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/http_curl_client.h"
#include "server/config_service.h"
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
    EXPECT_EQ(store->SchemaVersion(&error), 3);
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
