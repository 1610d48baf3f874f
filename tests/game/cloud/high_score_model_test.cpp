// The leaderboard against the real server: the game's score document with
// a checksum the verifier accepts, the ranked list in the dialog with the
// player's own row, the player's place below a full page, the level
// buttons, and a new name on every score of the player.

#include "game/cloud/high_score_model.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/application.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/cloud/cloud_manager.h"
#include "game/cloud/leaderboard_dialog.h"
#include "game/cloud/set_name_dialog.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/income_tracker.h"
#include "game/files/crypto_util.h"
#include "game/numbers/double_extension.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "platform/http_curl_client.h"
#include "platform/settings_store.h"
#include "tests/support/headless_game.h"
#include "tests/support/server_process.h"

namespace {

// Sends one request and waits for the answer. A null body sends neither body nor content type, and
// an empty token sends no Authorization header, as the first sign-in needs. The status is left for
// the caller to check.
platform::HttpResponse Call(const std::string& base, const std::string& method,
                            const std::string& path, const nlohmann::json& body,
                            const std::string& token) {
    platform::HttpCurlClient http;
    platform::HttpRequest request;
    request.url = base + path;
    request.method = method;
    if (!body.is_null()) {
        request.body = body.dump();
        request.headers.emplace_back("Content-Type", "application/json");
    }
    if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
    return http.Send(request, nullptr);
}

// Another player with a verified-looking score of their own.
void OtherPlayer(const testsupport::ServerProcess& server, const std::string& name, double score) {
    // The order matters: signing in yields the user id and token that the profile and the score
    // document are written with. A failed ASSERT in a helper only leaves the helper, so the
    // calling test runs on with the failure recorded.
    const nlohmann::json signIn = nlohmann::json::parse(
        Call(server.Base(), "POST", "/v1/auth/anonymous", nullptr, "").body, nullptr, false);
    ASSERT_TRUE(signIn.is_object());
    const std::string token = signIn["token"], userId = signIn["userId"];
    ASSERT_EQ(Call(server.Base(), "PUT", "/v1/profile", {{"displayName", name}}, token).status,
              200);
    game::HighScoreModelData d;
    d.PlayerId = userId;
    d.PlayerName = name;
    d.PlayerLevel = 1;
    d.UnverifiedScore = score;
    d.HighestObjectUnlocked = 1;
    d.ObjectCounts = R"({"0":10,"1":2})";
    // Computed last, because it covers the score, level, player id, highest object and object
    // counts; changing one of them afterwards would make it mismatch.
    d.CheckSum = game::HighScoreCheckSum(d);
    // The document key is the user id and the level, so the "-1" has to agree with PlayerLevel
    // above.
    ASSERT_EQ(Call(server.Base(), "PUT", "/v1/documents/high-score/" + userId + "-1",
                   {{"merge", true}, {"fields", game::HighScoreFields(d)}}, token)
                  .status,
              200);
}

// Runs the verifier as a separate command on the store the live server is using. It has to follow
// every write whose rank a test reads from the server.
void Verify(const testsupport::ServerProcess& server) {
    testsupport::ServerRun run =
        testsupport::RunServerCommand({"verify-scores", "--store", server.Store()});
    ASSERT_EQ(run.status, 0) << run.err;
}

// Fetches the player's level 1 score as the server holds it, or null when the answer is not a 200.
// Callers that use value() need the document to exist, since value() throws on a null json.
nlohmann::json OwnScore(testsupport::HeadlessGame& g, const testsupport::ServerProcess& server) {
    const game::CloudManager& cloud = *g.Game().CloudManager;
    const std::string token =
        engine::Application::Settings().GetString(game::CloudManager::TokenKey);
    const platform::HttpResponse r =
        Call(server.Base(), "GET", "/v1/documents/high-score/" + cloud.User->UserId + "-1", nullptr,
             token);
    return r.status == 200 ? nlohmann::json::parse(r.body)["fields"] : nlohmann::json();
}

struct Row {
    std::string rank, name, level, score;
    // Set when the name is drawn in the dialog's player colour, which is how the player's own row
    // stands out.
    bool player;
};
std::vector<Row> Rows(const game::LeaderboardDialog& dialog) {
    std::vector<Row> rows;
    for (engine::GameObject* object : dialog.Rows()) {
        auto* item = object->GetComponent<game::HighScoreListItem>();
        // A row without a HighScoreListItem is the gap between the page and the player's place. It
        // is kept as "..." so that indexes match the order on screen.
        if (item == nullptr) {
            rows.push_back({"...", "", "", "", false});
            continue;
        }
        rows.push_back({item->RankText->text, item->NameText->text, item->LevelText->text,
                        item->ScoreText->text, item->NameText->color == dialog.PlayerTextColor});
    }
    return rows;
}

// Uses the game's own number formatter, so the tests check which score is shown and not how it is
// formatted.
std::string PerSecond(double v) {
    return game::DoubleExtension::ToLetterSuffix(v) + "/s";
}

TEST(HighScoreModel, SubmitsAVerifiableScoreAndTheDialogRanksThePlayerAmongTheOthers) {
    testsupport::ServerProcess server;
    ASSERT_GT(server.Port(), 0) << server.Log();
    // The scores leave room for the player's 100 between 500 and 50, which makes the expected rank
    // 4.
    for (const auto& [name, score] : {std::pair{"Ada", 5000.0}, std::pair{"Bo", 3000.0},
                                      std::pair{"Cy", 500.0}, std::pair{"Di", 50.0}})
        OtherPlayer(server, name, score);
    Verify(server);

    testsupport::HeadlessGameOptions options;
    options.configText = testsupport::ShippedConfigWithServerAt(server.Base());
    options.networkHttp = true;
    testsupport::HeadlessGame g(options);
    ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return g.Game().CloudManager->IsSignedIn(); }))
        << server.Log();
    // A few objects to earn the score with: the verifier asks what they can earn.
    for (int i = 0; i < 6; ++i) g.Game().MergeableObjectManager->CreateMergeableObject(0);
    game::UIManager& ui = *g.Game().UIManager;
    ASSERT_NE(ui.LeaderboardDialog, nullptr);
    ASSERT_NE(ui.HighScoresButton, nullptr);
    EXPECT_TRUE(ui.HighScoresButton->activeSelf());
    game::LeaderboardDialog& dialog = *ui.LeaderboardDialog;
    game::HighScoreModel& model = *g.Game().CloudManager->HighScoreModel;
    const std::string me = g.Game().CloudManager->User->DisplayName;

    // The moving average of the income is what the dialog submits as the score, so it must be set
    // before Show().
    g.Game().IncomeTracker->RealtimeIncomeTracker.SetMovingAverage(100);
    dialog.Show();
    // Five rows are the four others and the player.
    ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return dialog.Rows().size() == 5; }));
    std::vector<Row> rows = Rows(dialog);
    const std::vector<std::pair<std::string, double>> expected = {
        {"Ada", 5000}, {"Bo", 3000}, {"Cy", 500}, {me, 100}, {"Di", 50}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i].rank, std::to_string(i + 1));
        EXPECT_EQ(rows[i].name, expected[i].first);
        EXPECT_EQ(rows[i].score, PerSecond(expected[i].second));
        EXPECT_EQ(rows[i].level, "L1");
        // True for exactly one row, so this also fails if another player is highlighted.
        EXPECT_EQ(rows[i].player, expected[i].first == me) << i;
    }
    EXPECT_EQ(dialog.TitleText->text, "Top Players");
    ASSERT_EQ(dialog.Buttons().size(), 2u);
    EXPECT_EQ(dialog.Buttons()[0]->ButtonText->text, "All");
    EXPECT_EQ(dialog.Buttons()[1]->ButtonText->text, "L1");

    // What the game sent passes the verifier.
    ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return model.Pending() == 0; }));
    nlohmann::json sent = OwnScore(g, server);
    ASSERT_TRUE(sent.is_object()) << server.Log();
    EXPECT_EQ(sent["UnverifiedScore"], 100);
    EXPECT_EQ(sent["PlayerName"], me);
    Verify(server);
    // Ada, Bo and Cy are above. The fallback of 0 turns a missing rank into a failed comparison.
    EXPECT_EQ(OwnScore(g, server).value("GlobalRank", 0), 4) << OwnScore(g, server).dump();

    // A level button fetches its list; opened again within 30 s, nothing is sent.
    dialog.Buttons()[1]->Button->onClick.Invoke();
    EXPECT_EQ(dialog.TitleText->text, "Top Players: Level 1");
    dialog.Hide();
    // The raised income works as a marker: had reopening the dialog sent a score, the server would
    // hold 200 and not 100.
    g.Game().IncomeTracker->RealtimeIncomeTracker.SetMovingAverage(200);
    dialog.Show();
    g.Frames(20);
    EXPECT_EQ(OwnScore(g, server)["UnverifiedScore"], 100);

    // A new name, on the board and on the player's score.
    game::SetNameDialog& setName = *ui.SetNameDialog;
    dialog.SetNameButton->onClick.Invoke();
    ASSERT_TRUE(setName.IsShowing());
    // The input opens with the current name, so the player edits it and does not start from
    // nothing.
    EXPECT_EQ(setName.NameInput->text(), me);
    setName.NameInput->SetText("Nova");
    setName.SubmitButton->onClick.Invoke();
    EXPECT_FALSE(setName.IsShowing());
    // The name on the score changes through a call to the server, so it is polled, while the
    // dialog closes at once.
    ASSERT_TRUE(testsupport::FramesUntil(g, [&] {
        return OwnScore(g, server).value("PlayerName", "") == "Nova";
    })) << server.Log();
    EXPECT_EQ(g.Game().CloudManager->User->DisplayName, "Nova");
}

TEST(HighScoreModel, BelowAFullPageThePlayerStandsAtTheNextLowerScore) {
    testsupport::ServerProcess server;
    ASSERT_GT(server.Port(), 0) << server.Log();
    for (const auto& [name, score] :
         {std::pair{"Ada", 5000.0}, std::pair{"Bo", 3000.0}, std::pair{"Di", 50.0}})
        OtherPlayer(server, name, score);
    Verify(server);
    testsupport::HeadlessGameOptions options;
    options.configText = testsupport::ShippedConfigWithServerAt(server.Base());
    options.networkHttp = true;
    testsupport::HeadlessGame g(options);
    ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return g.Game().CloudManager->IsSignedIn(); }));
    game::LeaderboardDialog& dialog = *g.Game().UIManager->LeaderboardDialog;
    const std::string me = g.Game().CloudManager->User->DisplayName;
    // A page of two is filled by Ada and Bo, which pushes the player's 100 below it.
    dialog.ScoreCount = 2;
    g.Game().IncomeTracker->RealtimeIncomeTracker.SetMovingAverage(100);
    dialog.Show();
    // Four rows are the two of the page, the gap and the player's own.
    ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return dialog.Rows().size() == 4; }));
    const std::vector<Row> rows = Rows(dialog);
    EXPECT_EQ(rows[0].name, "Ada");
    EXPECT_EQ(rows[1].name, "Bo");
    EXPECT_EQ(rows[2].rank, "...");
    // Di's 50 is the next lower score and stands third, so the player takes rank 3.
    EXPECT_EQ(rows[3].rank, "3");
    EXPECT_EQ(rows[3].name, me);
    EXPECT_EQ(rows[3].score, PerSecond(100));
    EXPECT_TRUE(rows[3].player);

    // With no server the dialog opens on its title and buttons, and the game plays on.
    server.Kill();
    g.Restart(10);
    ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return g.Game().CloudManager != nullptr; }));
    // Looked up again because the restart made a new game; the dialog reference from before
    // belongs to the old one.
    game::LeaderboardDialog& offline = *g.Game().UIManager->LeaderboardDialog;
    offline.Show();
    g.Frames(60);
    EXPECT_TRUE(offline.Rows().empty());
    // "All" and "L1" come from the player's level, so they need no answer from the server.
    EXPECT_EQ(offline.Buttons().size(), 2u);
}

// The hashed text is score, level, player id, highest object and object counts, joined by dashes.
// A missing value leaves its place empty but keeps its dash, which gives "--abc--" in the last
// case.
TEST(HighScoreModel, TheChecksumIsOfTheScoresLogarithmCutToEightCharacters) {
    struct Case {
        std::optional<double> score;
        std::optional<int32_t> level, highest;
        std::string text;
    };
    for (const Case& c : {
             Case{1000, 2, 5, R"(3-2-abc-5-{"0":3})"},  // log10 is "3", shorter than 8
             Case{12345.678, 1, 0, R"(4.091514-1-abc-0-{"0":3})"},
             Case{0.5, 1, 0, R"(-0.30102-1-abc-0-{"0":3})"},
             Case{std::nullopt, std::nullopt, std::nullopt, R"(--abc--{"0":3})"},
         }) {
        game::HighScoreModelData d;
        d.PlayerId = "abc";
        d.UnverifiedScore = c.score;
        d.PlayerLevel = c.level;
        d.HighestObjectUnlocked = c.highest;
        d.ObjectCounts = R"({"0":3})";
        // The hash is shortened as well, to its first eight characters.
        EXPECT_EQ(game::HighScoreCheckSum(d), game::CryptoUtil::Sha256(c.text).substr(0, 8))
            << c.text;
    }
}

TEST(HighScoreModel, ALowScoreIsShownButNotSentAndEachLevelHasItsButton) {
    testsupport::ServerProcess server;
    ASSERT_GT(server.Port(), 0) << server.Log();
    testsupport::HeadlessGameOptions options;
    options.configText = testsupport::ShippedConfigWithServerAt(server.Base());
    options.networkHttp = true;
    testsupport::HeadlessGame g(options);
    ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return g.Game().CloudManager->IsSignedIn(); }));
    game::LeaderboardDialog& dialog = *g.Game().UIManager->LeaderboardDialog;
    game::HighScoreModel& model = *g.Game().CloudManager->HighScoreModel;
    std::string said;
    // Catches the model's log lines, so the test can tell a deliberate refusal from a call that
    // merely failed.
    model.Log = [&](const std::string& line) { said += line + "\n"; };

    g.Game().IncomeTracker->RealtimeIncomeTracker.SetMovingAverage(5);  // MinHighScore is 10
    dialog.Show();
    ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return model.Pending() == 0; }));
    // Two more frames let the dialog put up its rows once the calls are done.
    g.Frames(2);
    // The server holds no scores, so the single row is the player's own, shown from the game's
    // data.
    ASSERT_EQ(dialog.Rows().size(), 1u);
    EXPECT_TRUE(Rows(dialog)[0].player);
    EXPECT_EQ(said, "Not submitting, high score is below 10\n");
    // Null means that the server has no such document, so the low score was not sent at all.
    EXPECT_TRUE(OwnScore(g, server).is_null());

    g.Game().SetPlayerLevel(3);
    // Builds the buttons by hand after the level change; further down the prestige event has to
    // bring about the same by itself.
    dialog.CreateButtons();
    // Reads the buttons anew on each call, so it stays valid after they have been rebuilt.
    auto labels = [&] {
        std::vector<std::string> out;
        for (auto* b : dialog.Buttons()) out.push_back(b->ButtonText->text);
        return out;
    };
    // After "All" the levels run downwards from the player's own to 1.
    EXPECT_EQ(labels(), (std::vector<std::string>{"All", "L3", "L2", "L1"}));
    g.Game().SetPlayerLevel(4);
    g.Game().EventManager->onPlayerPrestiged.Raise();
    g.Frames(1);
    EXPECT_EQ(labels(), (std::vector<std::string>{"All", "L4", "L3", "L2", "L1"}));
}

}  // namespace
