// Screenshots of the leaderboard for looking at: a page with the player's
// own row among the others, a full page with the player's place below it,
// and the set-name dialog. A real server on loopback holds the scores.
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
//       ./build/dev/tests/mergeverse_looks --gtest_filter='LeaderboardLooksShots.*'

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/input_field.h"
#include "game/cloud/cloud_manager.h"
#include "game/cloud/high_score_data.h"
#include "game/cloud/high_score_model.h"
#include "game/cloud/leaderboard_dialog.h"
#include "game/cloud/set_name_dialog.h"
#include "game/core/game.h"
#include "game/economy/income_tracker.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "platform/http_curl_client.h"
#include "tests/support/headless_game.h"
#include "tests/support/looks_shots.h"
#include "tests/support/server_process.h"

namespace {

// Takes a complete URL and waits for the answer. A null body or an empty token leaves out the
// matching headers.
platform::HttpResponse Call(const std::string& url, const std::string& method,
                            const nlohmann::json& body, const std::string& token) {
    platform::HttpCurlClient http;
    platform::HttpRequest request;
    request.url = url;
    request.method = method;
    if (!body.is_null()) {
        request.body = body.dump();
        request.headers.emplace_back("Content-Type", "application/json");
    }
    if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
    return http.Send(request, nullptr);
}

// Puts one player on the server in the order it needs: sign in for an id and token, set the
// profile name, then write the score. The answers to the writes are not checked.
void AddPlayer(const testsupport::ServerProcess& server, const std::string& name, int level,
               double score) {
    const nlohmann::json signIn = nlohmann::json::parse(
        Call(server.Base() + "/v1/auth/anonymous", "POST", nullptr, "").body, nullptr, false);
    const std::string token = signIn["token"], userId = signIn["userId"];
    Call(server.Base() + "/v1/profile", "PUT", {{"displayName", name}}, token);
    game::HighScoreModelData d;
    d.PlayerId = userId;
    d.PlayerName = name;
    d.PlayerLevel = level;
    d.UnverifiedScore = score;
    d.HighestObjectUnlocked = 6;
    // The highest object, 6, appears among the counts, so the two fields agree with each other.
    d.ObjectCounts = R"({"6":20,"5":30,"4":12})";
    if (level > 1) d.PrestigeMultiplier = 2;
    // Has to come after the fields it covers are filled in.
    d.CheckSum = game::HighScoreCheckSum(d);
    Call(server.Base() + "/v1/documents/high-score/" + game::HighScoreKey(userId, level), "PUT",
         {{"merge", true}, {"fields", game::HighScoreFields(d)}}, token);
}

class LeaderboardLooksShots : public testsupport::LooksShots {
protected:
    void SetUp() override {
        LooksShots::SetUp();
        // A skip in the base SetUp only returns from that function, so it must be asked for here;
        // otherwise a server and a game would be started for nothing.
        if (IsSkipped()) return;
        server_ = std::make_unique<testsupport::ServerProcess>();
        ASSERT_GT(server_->Port(), 0) << server_->Log();
        // Ten scores fill a page of six with players to spare. An income of 3456 falls between
        // 7300 and 2400, which is ninth place.
        const std::pair<const char*, double> players[] = {
            {"Nebula Nell", 812345}, {"Quark", 640200},
            {"Zoë", 402000},         {"Dark Matter Dan", 98765},
            {"Pulsar", 45000},       {"Comet Kid", 23456},
            {"Orbit", 9100},         {"Stardust", 7300},
            {"Ion", 2400},           {"Graviton", 1200}};
        int i = 0;
        // Levels go round 1, 2, 3, 1 and so on, so the page shows a mix of level labels.
        for (const auto& [name, score] : players) AddPlayer(*server_, name, 1 + (i++ % 3), score);
        // Runs before the game starts, so the first list it fetches already contains the verified
        // players.
        testsupport::RunServerCommand({"verify-scores", "--store", server_->Store()});

        testsupport::HeadlessGameOptions options;
        options.configText = testsupport::ShippedConfigWithServerAt(server_->Base());
        options.networkHttp = true;
        options.recordEveryFrame = false;
        hg_ = std::make_unique<testsupport::HeadlessGame>(options);
        hg_->Backend().SetWindowSize({540, 960});
        ASSERT_TRUE(
            testsupport::FramesUntil(*hg_, [&] { return hg_->Game().CloudManager->IsSignedIn(); }));
        game::Game& g = hg_->Game();
        // Set before Initialize() and matched by the objects below, whose ids k % 4 run from 0 to
        // 3 and so stay within what is unlocked.
        g.PlayerData->HighestCurrentObjectIdUnlocked = 3;
        g.UniverseManager->Initialize();
        for (int k = 0; k < 9; ++k) g.MergeableObjectManager->CreateMergeableObject(k % 4);
        hg_->Frames(30);
    }

    // Fetched through the game on each call, so no test has to keep a reference of its own.
    game::LeaderboardDialog& Dialog() { return *hg_->Game().UIManager->LeaderboardDialog; }

    // The income comes first because Show() submits it as the player's score. The wait then asks
    // for both no pending calls and some rows, as either alone could hold while the list is still
    // incomplete. Its result is not asserted, so a timeout still leads to a picture.
    void ShowWithIncome(double income) {
        hg_->Game().IncomeTracker->RealtimeIncomeTracker.SetMovingAverage(income);
        Dialog().Show();
        testsupport::FramesUntil(*hg_, [&] {
            return hg_->Game().CloudManager->HighScoreModel->Pending() == 0 &&
                   !Dialog().Rows().empty();
        });
    }

    // Declared before hg_ so that it is destroyed after it: the game shuts down while its server
    // is still running.
    std::unique_ptr<testsupport::ServerProcess> server_;
    std::unique_ptr<testsupport::HeadlessGame> hg_;
};

TEST_F(LeaderboardLooksShots, ThePlayerAmongTheOthers) {
    ShowWithIncome(3456);
    ShotOf(*hg_, "dialog-leaderboard", 30);
}

TEST_F(LeaderboardLooksShots, ThePlayerBelowAFullPage) {
    // Must be set before the dialog is shown. The player's ninth place then lies below the page of
    // six and gets a row of its own.
    Dialog().ScoreCount = 6;
    ShowWithIncome(3456);
    ShotOf(*hg_, "dialog-leaderboard-own-row", 30);
}

TEST_F(LeaderboardLooksShots, SetName) {
    game::SetNameDialog& setName = *hg_->Game().UIManager->SetNameDialog;
    // Opened directly and not from the leaderboard, so there are no rows to wait for.
    setName.Show();
    ShotOf(*hg_, "dialog-set-name", 30);
}

}  // namespace
