// The game's cloud side against the real server: sign-in, the kept token,
// one upload of the whole save per timeout; and a game that plays the same
// when the server is gone, refuses or never answers.

#include "game/cloud/cloud_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/application.h"
#include "game/cloud/cloud_save_model.h"
#include "game/core/game.h"
#include "game/persistence/persistence_manager.h"
#include "platform/http_curl_client.h"
#include "platform/settings_store.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_program.h"
#include "tests/support/server_process.h"

namespace {

// Stays 0 until an upload has gone through, so the tests wait for a value above 0 as the sign that
// both sign-in and upload are done. It goes through g.Game() on each call and so also works after
// a restart.
double LastCloudSaveTime(testsupport::HeadlessGame& g) {
    return g.Game().PersistenceManager->GameData->PlayerData.LastCloudSaveTime;
}

// The player's cloud document as the server holds it.
nlohmann::json CloudSave(const testsupport::ServerProcess& server, const std::string& userId) {
    // Reads with the token the game keeps in its settings, so it needs a signed-in game. Parsing
    // has exceptions turned off: an unreadable body gives a discarded value, which the is_object()
    // check in the test catches.
    platform::HttpCurlClient http;
    platform::HttpRequest request;
    request.url = server.Base() + "/v1/documents/cloud-save/" + userId;
    request.headers.emplace_back(
        "Authorization",
        "Bearer " + engine::Application::Settings().GetString(game::CloudManager::TokenKey));
    return nlohmann::json::parse(http.Get(request, nullptr).body, nullptr, false);
}

// One story in four starts, each building on the settings and save left by the one before: first
// upload, restart within the timeout, restart past it, restart without a server. The steps cannot
// be reordered or run alone.
TEST(CloudManager, SignsInOnceAndUploadsTheWholeSaveOncePerTimeout) {
    testsupport::ServerProcess server;
    ASSERT_GT(server.Port(), 0) << server.Log();
    testsupport::HeadlessGameOptions options;
    options.configText = testsupport::ShippedConfigWithServerAt(server.Base());
    options.networkHttp = true;
    options.verbose = true;
    testsupport::HeadlessGame g(options);
    game::CloudManager& cloud = *g.Game().CloudManager;
    ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return LastCloudSaveTime(g) > 0; }))
        << server.Log();
    ASSERT_TRUE(cloud.IsSignedIn());
    const std::string userId = cloud.User->UserId;
    const std::string token =
        engine::Application::Settings().GetString(game::CloudManager::TokenKey);
    EXPECT_EQ(token.size(), 64u);
    EXPECT_TRUE(g.Log().Contains("Signed in UserId: " + userId));
    EXPECT_FALSE(g.Log().Contains(token)) << "the token is never logged";

    nlohmann::json document = CloudSave(server, userId);
    ASSERT_TRUE(document.is_object()) << server.Log();
    // The server's version serves as an upload counter here: 1 after the first save, still 1 after
    // the early restart, 2 after the late one.
    EXPECT_EQ(document["version"], 1);
    const std::string playerId = g.Game().PersistenceManager->GameData->PlayerData.PlayerId;
    EXPECT_EQ(document["fields"]["PlayerId"], playerId);
    EXPECT_EQ(document["fields"]["PlayerIdShort"], playerId.substr(0, 8));
    nlohmann::json saved =
        nlohmann::json::parse(document["fields"]["GameData"].get<std::string>(), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    // Searching the dumped text finds the player id wherever it sits in the save, without tying
    // the test to the save's layout.
    EXPECT_EQ(saved.dump().find(playerId) != std::string::npos, true);

    // The next start within the timeout: the same player, no upload.
    g.Restart(10);
    ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return g.Game().CloudManager->IsSignedIn(); }));
    // Frames after the sign-in give an unwanted upload the chance to happen before the version is
    // checked again.
    g.Frames(30);
    EXPECT_EQ(g.Game().CloudManager->User->UserId, userId);
    EXPECT_EQ(CloudSave(server, userId)["version"], 1);

    // Past the timeout: one more.
    g.Restart(400);
    // Asks the server itself on each try, since the second upload is proven by the stored document
    // and not by the game's own record.
    ASSERT_TRUE(
        testsupport::FramesUntil(g, [&] { return CloudSave(server, userId)["version"] == 2; }));
    const double uploaded = LastCloudSaveTime(g);

    // The server killed: the next start plays on offline and keeps its
    // identity for the start after.
    const std::string kept =
        engine::Application::Settings().GetString(game::CloudManager::TokenKey);
    server.Kill();
    g.Restart(400);
    g.Frames(60);
    // Calls run in real time while the game runs in frames: the sleep lets the connection fail,
    // and the frames after it let the game take in the result.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    g.Frames(60);
    EXPECT_FALSE(g.Game().CloudManager->IsSignedIn());
    // A failed attempt must not move the upload time, or the next start would think it had already
    // saved.
    EXPECT_EQ(LastCloudSaveTime(g), uploaded);
    EXPECT_EQ(engine::Application::Settings().GetString(game::CloudManager::TokenKey), kept);
}

// A server that no longer knows the kept token (a new store behind the same
// address): the game starts over as a new player instead of staying out.
TEST(CloudManager, AForgottenTokenSignsInAsANewPlayer) {
    // The port is picked up front because both servers must answer at the one address written into
    // the game's config.
    const std::string port = std::to_string(testsupport::FreeTcpPort());
    testsupport::HeadlessGameOptions options;
    options.configText = testsupport::ShippedConfigWithServerAt("http://127.0.0.1:" + port);
    options.networkHttp = true;
    std::string firstUser, firstToken;
    {
        testsupport::ServerProcess server("", {"--port", port});
        ASSERT_GT(server.Port(), 0) << server.Log();
        testsupport::HeadlessGame g(options);
        ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return LastCloudSaveTime(g) > 0; }))
            << server.Log();
        firstUser = g.Game().CloudManager->User->UserId;
        firstToken = engine::Application::Settings().GetString(game::CloudManager::TokenKey);
        g.Quit();
        // The first server has to be gone before the second can listen on the same port. The game
        // quits ahead of it so that no call is under way when it stops.
        ASSERT_EQ(server.Stop(), 0);
        testsupport::ServerProcess fresh("", {"--port", port});
        ASSERT_GT(fresh.Port(), 0) << fresh.Log();
        // The settings still hold the first token here, and the fresh server has never issued it.
        g.Restart(10);
        ASSERT_TRUE(testsupport::FramesUntil(g, [&] {
            return g.Game().CloudManager->IsSignedIn();
        })) << fresh.Log();
        EXPECT_NE(g.Game().CloudManager->User->UserId, firstUser);
        const std::string token =
            engine::Application::Settings().GetString(game::CloudManager::TokenKey);
        EXPECT_EQ(token.size(), 64u);
        // A changed token shows that the new identity was also stored in place of the old one,
        // ready for the next start.
        EXPECT_NE(token, firstToken);
    }
}

// Answers every request the same way, or never (until cancelled).
class FixedClient final : public platform::HttpClient {
public:
    // With silent set, the answer is never returned, so the silent case below passes an empty one.
    explicit FixedClient(platform::HttpResponse answer, bool silent = false)
        : answer_(std::move(answer)), silent_(silent) {}
    platform::HttpResponse Get(const platform::HttpRequest& request,
                               const std::atomic<bool>* cancel) override {
        return Send(request, cancel);
    }
    platform::HttpResponse Send(const platform::HttpRequest&,
                                const std::atomic<bool>* cancel) override {
        // Blocks the calling thread and looks at the cancel flag every 5 ms. A silent client must
        // be given a flag: with a null one the loop has no end.
        while (silent_ && !(cancel != nullptr && cancel->load()))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (silent_) return {false, 0, "", "", "cancelled"};
        return answer_;
    }

private:
    platform::HttpResponse answer_;
    bool silent_;
};

TEST(CloudManager, TheGamePlaysTheSameWhenTheServerIsClosedRefusesOrNeverAnswers) {
    // The clients are declared outside the loop because each game holds a plain pointer to one and
    // must be gone before it is.
    platform::HttpCurlClient curl;
    FixedClient refusing({true, 503, "{\"error\":\"the store is unavailable\"}", "", ""});
    FixedClient forbidden({true, 401, "{\"error\":\"the token is not valid\"}", "", ""});
    FixedClient garbled({true, 200, "not json", "", ""});
    FixedClient silent({}, true);
    struct Case {
        const char* name;
        platform::HttpClient* http;
    };
    for (const Case& c :
         {Case{"port closed", &curl}, Case{"refusing", &refusing}, Case{"forbidden", &forbidden},
          Case{"garbled", &garbled}, Case{"silent", &silent}}) {
        testsupport::HeadlessGameOptions options;
        // Nothing listens on this port, which is what makes the curl case a refused connection.
        // The fixed clients ignore the address.
        options.configText = testsupport::ShippedConfigWithServerAt(
            "http://127.0.0.1:" + std::to_string(testsupport::FreeTcpPort()));
        options.http = c.http;
        options.verbose = true;
        testsupport::HeadlessGame g(options);
        const int before = g.Game().PersistenceManager->ResumeCount();
        // Comes to 60 frames spread over at least 100 ms of real time, so that an answer can
        // arrive between frames and be handled.
        for (int i = 0; i < 10; ++i) {
            g.Frames(6);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_FALSE(g.Game().CloudManager->IsSignedIn()) << c.name;
        EXPECT_TRUE(g.Game().CloudManager->HasStarted()) << c.name;
        EXPECT_EQ(LastCloudSaveTime(g), 0) << c.name;
        // A failed cloud call must not make the game resume from its save again.
        EXPECT_EQ(g.Game().PersistenceManager->ResumeCount(), before) << c.name;
        // Matters most for the garbled case: a 200 status alone must not lead to a stored token.
        EXPECT_FALSE(engine::Application::Settings().HasKey(game::CloudManager::TokenKey))
            << c.name;
        // Quitting with a call in flight ends it.
        g.Quit();
    }
}

}  // namespace
