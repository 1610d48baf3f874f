// Operator rewards against the real server: granted once and credited once,
// however the game is stopped on the way from the read to the delete.

#include "game/cloud/remote_reward_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/application.h"
#include "engine/ui/text.h"
#include "game/cloud/cloud_manager.h"
#include "game/core/game.h"
#include "game/persistence/persistence_manager.h"
#include "game/ui/tooltip_dialog.h"
#include "game/ui/ui_manager.h"
#include "platform/http_curl_client.h"
#include "platform/settings_store.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_program.h"
#include "tests/support/server_process.h"

namespace {

namespace fs = std::filesystem;
using Step = game::RemoteRewardModel::Step;

// The data folder's files as they are on disk: what a killed game leaves.
using Disk = std::map<fs::path, std::string>;
// Keeps each regular file's bytes under its path, as found at the moment of the call; empty
// folders are not recorded.
Disk Snapshot(const std::string& dir) {
    Disk disk;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            disk[e.path()] = text.str();
        }
    return disk;
}
// Empties the folder first, so that files written after the snapshot disappear too. The stored
// paths already contain the folder, so dir must be the one the snapshot was taken from.
void Restore(const std::string& dir, const Disk& disk) {
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    for (const auto& [path, text] : disk) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
}

game::PlayerPropertiesData& Player(testsupport::HeadlessGame& g) {
    return g.Game().PersistenceManager->GameData->PlayerData;
}

// Runs the server's grant command on the store of the running server and returns the exit status,
// 0 for success.
int Grant(const testsupport::ServerProcess& server, const std::string& player, int gems) {
    return testsupport::RunServerCommand({"reward", "grant", "--store", server.Store(), "--player",
                                          player, "--gems", std::to_string(gems)})
        .status;
}

// The player's waiting reward documents on the server.
size_t Waiting(const testsupport::ServerProcess& server) {
    // Asks the server directly, with the token the game left in the settings, so it needs a game
    // that has signed in.
    platform::HttpCurlClient http;
    platform::HttpRequest request;
    request.url = server.Base() + "/v1/query";
    request.method = "POST";
    request.body = R"({"collection":"remote-reward"})";
    request.headers.emplace_back("Content-Type", "application/json");
    request.headers.emplace_back(
        "Authorization",
        "Bearer " + engine::Application::Settings().GetString(game::CloudManager::TokenKey));
    const nlohmann::json answer =
        nlohmann::json::parse(http.Send(request, nullptr).body, nullptr, false);
    // An answer that is not a JSON object, such as an empty body, counts as 99, which keeps
    // Settled false.
    return answer.is_object() ? answer["documents"].size() : 99;
}

// The conditions run from cheap to costly: the server is queried only once the signed-in game has
// nothing pending and no credit still on record.
bool Settled(testsupport::HeadlessGame& g, const testsupport::ServerProcess& server) {
    game::CloudManager& cloud = *g.Game().CloudManager;
    return cloud.IsSignedIn() && cloud.RemoteRewardModel->Pending() == 0 &&
           Player(g).CreditedRemoteRewards.empty() && Waiting(server) == 0;
}

TEST(RemoteRewardModel, AGrantIsCreditedExactlyOnceWhereverTheGameIsStopped) {
    struct Case {
        const char* name;
        std::optional<Step> killAt;
        // Granted again at this step, the game playing on.
        std::optional<Step> grantAgainAt;
        int expected;
    };
    // In the last case 5 gems are granted right after the 50 are credited, and the game is stopped
    // once the save is done. The next start must skip the 50 already saved and add only the 5: 50
    // + 5 = 55.
    for (const Case& c : {
             Case{"not stopped", std::nullopt, std::nullopt, 50},
             Case{"after the read", Step::Read, std::nullopt, 50},
             Case{"after the credit, before the save", Step::Credited, std::nullopt, 50},
             Case{"after the save, before the delete", Step::Saved, std::nullopt, 50},
             Case{"after the delete", Step::Deleted, std::nullopt, 50},
             Case{"granted again before the delete", std::nullopt, Step::Saved, 55},
             Case{"granted again, then stopped before the delete", Step::Saved, Step::Credited, 55},
         }) {
        SCOPED_TRACE(c.name);
        testsupport::ServerProcess server;
        ASSERT_GT(server.Port(), 0) << server.Log();
        testsupport::HeadlessGameOptions options;
        options.configText = testsupport::ShippedConfigWithServerAt(server.Base());
        options.networkHttp = true;
        testsupport::HeadlessGame g(options);
        // Known to the operators by the id the player sends in support mails.
        ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return Player(g).LastCloudSaveTime > 0; }))
            << server.Log();
        const std::string shortId = Player(g).PlayerId.substr(0, 8);
        const int32_t before = Player(g).Gems;
        ASSERT_EQ(Grant(server, shortId, 50), 0);

        g.Restart(10);
        bool stopped = false, grantedAgain = false;
        Disk atKill;
        // Returning false halts the model at that step. An empty killAt equals no step, so the
        // cases without a stop get true each time.
        g.Game().CloudManager->RemoteRewardModel->OnStep = [&](Step step, const std::string&) {
            // The second grant passes through the same steps itself; the flag keeps it from
            // granting again.
            if (c.grantAgainAt == step && !grantedAgain) {
                grantedAgain = true;
                EXPECT_EQ(Grant(server, shortId, 5), 0);
            }
            if (c.killAt != step || stopped) return true;
            stopped = true;
            // Copied inside the hook, before Quit can write anything a killed game could not have
            // written.
            atKill = Snapshot(g.DataDir());
            return false;
        };
        if (c.killAt) {
            ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return stopped; }));
            g.Quit();
            // Undoes whatever the orderly Quit saved, so the next start sees the disk of the
            // killed game.
            Restore(g.DataDir(), atKill);
            g.Restart(10);
        }
        ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return Settled(g, server); }));
        EXPECT_EQ(Player(g).Gems, before + c.expected);
        // The start that credits tells the player.
        if (!c.grantAgainAt && c.killAt != Step::Saved && c.killAt != Step::Deleted) {
            const game::TooltipDialog& notice = *g.Game().UIManager->TooltipDialog;
            EXPECT_TRUE(notice.IsShowing());
            EXPECT_EQ(notice.DescriptionText->text, "You received 50 Gems");
        }

        // Nothing more at the next start.
        g.Restart(10);
        ASSERT_TRUE(testsupport::FramesUntil(g, [&] { return Settled(g, server); }));
        // Leaves room for a late second credit to show.
        g.Frames(10);
        EXPECT_EQ(Player(g).Gems, before + c.expected);
    }
}

}  // namespace
