// The remote configuration end to end: the game with its own HTTP client
// against the real server on a loopback port, and against servers that
// misbehave. Whatever the server does, the game plays on with a working
// configuration, now and at the next start.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "game/cloud/networking_manager.h"
#include "game/config/config.h"
#include "game/config/config_manager.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "platform/http_curl_client.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_program.h"
#include "tests/support/server_process.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::FakeHttpServer;
using testsupport::HeadlessGame;
using testsupport::ServerProcess;

std::string ShippedText() {
    return testsupport::ReadWholeFile(std::string(MV_TEST_SOURCE_DIR) + "/assets/config.tsv");
}

std::string WithSetting(std::string text, const std::string& name, const std::string& value) {
    const std::string key = "\t" + name + "\t";
    size_t at = text.find(key);
    EXPECT_NE(at, std::string::npos) << name;
    size_t valueStart = text.find('\t', at + key.size()) + 1;
    size_t valueEnd = text.find_first_of("\t\n", valueStart);
    return text.replace(valueStart, valueEnd - valueStart, value);
}

// The shipped text as `version`, with both addresses on `port`.
std::string Text(int version, int port) {
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/mergeverse/";
    std::string text = WithSetting(ShippedText(), "ConfigVersion", std::to_string(version));
    text = WithSetting(text, "ConfigUrl", base + "config.tsv");
    return WithSetting(text, "ConfigUrlDev", base + "config-dev.tsv");
}

// The game's client, with the whole-request bound shortened so that a
// server that never answers costs the test one second, not fifteen.
class QuickHttpClient final : public platform::HttpClient {
public:
    platform::HttpResponse Get(const platform::HttpRequest& request,
                               const std::atomic<bool>* cancel) override {
        platform::HttpRequest quick = request;
        quick.totalTimeoutMs = 1000;
        ++requests;
        lastHeaders = request.headers;
        return inner.Get(quick, cancel);
    }
    std::atomic<int> requests{0};
    std::vector<std::pair<std::string, std::string>> lastHeaders;

private:
    platform::HttpCurlClient inner;
};

struct UpdateCounter {
    int count = 0;
    void OnConfigUpdated() { ++count; }
};

// Runs frames until the game has handled its downloads (bounded); the
// number of frames that ran while a download was open.
int AwaitDownloads(HeadlessGame& g) {
    int frames = 0;
    for (; frames < 2000 && g.Game().ConfigManager->PendingDownloads() > 0; ++frames) {
        g.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    g.Frames(1);
    EXPECT_EQ(g.Game().ConfigManager->PendingDownloads(), 0) << "the download never ended";
    return frames;
}

int RemoteConfigWarnings(HeadlessGame& g) {
    int n = 0;
    for (const auto& line : g.Log().Lines())
        if (line.level == engine::LogLevel::Warning &&
            line.text.find("emote config") != std::string::npos)
            ++n;
    return n;
}

std::string AllLines(HeadlessGame& g) {
    std::string text;
    for (const auto& line : g.Log().Lines()) text += line.text + "\n";
    return text;
}

void Publish(const std::string& store, const std::string& text, testsupport::TempDir& dir) {
    const std::string file = dir.File("publish.tsv");
    std::ofstream(file, std::ios::binary) << text;
    testsupport::ServerRun run =
        testsupport::RunServerCommand({"config", "publish", "--store", store, file});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
}

TEST(RemoteConfig, AdoptsANewerTextKeepsItAtTheNextStartAndAsksOnlyForChanges) {
    testsupport::TempDir dir;
    const std::string store = dir.File("store.sqlite");
    // The address must be known before the text is published: take the port first.
    ServerProcess probe(store);
    ASSERT_GT(probe.Port(), 0) << probe.Log();
    const int port = probe.Port();
    probe.Stop();
    Publish(store, Text(5, port), dir);
    ServerProcess server(store, {"--port", std::to_string(port)});
    ASSERT_EQ(server.Port(), port) << server.Log();

    QuickHttpClient http;
    testsupport::HeadlessGameOptions o;
    o.configText = Text(1, port);
    o.http = &http;
    o.start = false;
    HeadlessGame g(o);
    UpdateCounter updates;
    g.Start();
    g.Game().EventManager->onConfigUpdated.Subscribe(&updates, &UpdateCounter::OnConfigUpdated);
    EXPECT_EQ(g.Game().Config->ConfigVersion, 1);
    AwaitDownloads(g);
    EXPECT_EQ(g.Game().Config->ConfigVersion, 5);
    EXPECT_EQ(updates.count, 1);
    EXPECT_EQ(RemoteConfigWarnings(g), 0);

    // The next start runs the stored text at once and the server, asked with
    // its validator, sends nothing new.
    g.Restart();
    EXPECT_EQ(g.Game().Config->ConfigVersion, 5);
    AwaitDownloads(g);
    EXPECT_EQ(g.Game().Config->ConfigVersion, 5);
    ASSERT_FALSE(http.lastHeaders.empty());
    EXPECT_EQ(http.lastHeaders[0].first, "If-None-Match");
    EXPECT_NE(server.Log().find("GET /mergeverse/config.tsv 304"), std::string::npos)
        << server.Log();

    // Without the server the stored text still runs; the failure is one line.
    server.Stop();
    g.Log().Clear();
    g.Restart();
    AwaitDownloads(g);
    EXPECT_EQ(g.Game().Config->ConfigVersion, 5);
    EXPECT_EQ(RemoteConfigWarnings(g), 1);
}

TEST(RemoteConfig, KeepsItsTextWhateverTheServerSends) {
    const int shipped = 3;
    const std::string valid9 = Text(9, 1);
    std::string broken9 = valid9;
    broken9.replace(broken9.find("\nTRUE\tStartingGems\tint\t") + 22, 1, "x");
    struct Case {
        std::string name;
        std::unique_ptr<FakeHttpServer> fake;
        std::unique_ptr<ServerProcess> real;
    };
    std::vector<Case> cases;
    cases.push_back({"an older text", nullptr, nullptr});
    cases.push_back({"a huge text", nullptr, nullptr});
    cases.push_back({"a broken text",
                     std::make_unique<FakeHttpServer>(FakeHttpServer::Mode::Answer,
                                                      FakeHttpServer::Response(200, broken9)),
                     nullptr});
    const std::string whole = FakeHttpServer::Response(200, valid9);
    cases.push_back(
        {"half an answer",
         std::make_unique<FakeHttpServer>(FakeHttpServer::Mode::Cut, whole, whole.size() / 2),
         nullptr});
    cases.push_back({"an error page",
                     std::make_unique<FakeHttpServer>(
                         FakeHttpServer::Mode::Answer,
                         FakeHttpServer::Response(500, "<html>Internal error 9999</html>")),
                     nullptr});
    cases.push_back({"a page that is no config",
                     std::make_unique<FakeHttpServer>(
                         FakeHttpServer::Mode::Answer,
                         FakeHttpServer::Response(200, "<html>Welcome 12345</html>")),
                     nullptr});
    cases.push_back({"a closed connection",
                     std::make_unique<FakeHttpServer>(FakeHttpServer::Mode::Close), nullptr});
    cases.push_back({"no answer at all",
                     std::make_unique<FakeHttpServer>(FakeHttpServer::Mode::Silent), nullptr});
    cases.push_back({"a killed server", nullptr, nullptr});
    cases.push_back({"a closed port", nullptr, nullptr});

    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        int port = c.fake ? c.fake->Port() : 0;
        if (c.name == "an older text" || c.name == "a huge text" || c.name == "a killed server") {
            c.real = std::make_unique<ServerProcess>(dir.File("store.sqlite"));
            ASSERT_GT(c.real->Port(), 0) << c.real->Log();
            port = c.real->Port();
            if (c.name == "an older text") Publish(c.real->Store(), Text(2, port), dir);
            // A text the game reads, past the size limit of a download.
            if (c.name == "a huge text")
                Publish(c.real->Store(),
                        Text(9, port) + "ConfigSheetName=Padding\n" +
                            std::string(game::NetworkingManager::kMaxBodyBytes, 'x') + "\n",
                        dir);
            if (c.name == "a killed server") c.real->Kill();
        }
        if (c.name == "a closed port") port = testsupport::FreeTcpPort();

        QuickHttpClient http;
        testsupport::HeadlessGameOptions o;
        o.configText = Text(shipped, port);
        o.http = &http;
        HeadlessGame g(o);
        const int frames = AwaitDownloads(g);
        // The game plays on while the server keeps it waiting.
        if (c.name == "no answer at all") {
            EXPECT_GT(frames, 20);
        }
        EXPECT_EQ(http.requests.load(), 1);
        EXPECT_EQ(g.Game().Config->ConfigVersion, shipped);
        EXPECT_EQ(RemoteConfigWarnings(g), 1) << AllLines(g);

        // The next start, with nothing listening any more, still has a
        // whole configuration.
        c.fake.reset();
        c.real.reset();
        g.Restart();
        AwaitDownloads(g);
        EXPECT_EQ(g.Game().Config->ConfigVersion, shipped);
        EXPECT_FALSE(g.Game().Config->ObjectConfigList.empty());
    }
}

}  // namespace
