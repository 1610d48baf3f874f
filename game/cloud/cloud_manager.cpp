/*
 * Signs the player in and carries the signed-in calls of the three cloud models. Cold boot
 * subscribes to the events, creates the models and starts the sign-in; a good answer fills the
 * token and User and raises the event that starts the save upload and the reward check. Requests
 * go through Call, which needs a User and adds the token, or straight through Send, as the sign-in
 * does. Send turns a transport answer into a CloudResult, and a shared flag stops answers that
 * come after OnDestroy.
 */
#include "game/cloud/cloud_manager.h"

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/log.h"
#include "game/cloud/cloud_save_model.h"
#include "game/cloud/high_score_model.h"
#include "game/cloud/networking_manager.h"
#include "game/cloud/remote_reward_model.h"
#include "game/config/config.h"
#include "game/core/dispatcher.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "platform/settings_store.h"

namespace game {

CloudManager::CloudManager() = default;
CloudManager::~CloudManager() = default;

// The subscriptions come before StartCloud, so the handlers are in place when the sign-in's answer
// raises its event.
void CloudManager::ColdBoot() {
    started = false;
    if (game != nullptr && game->EventManager != nullptr) {
        game->EventManager->onCloudUserSignedIn.Subscribe(this, &CloudManager::OnUserSignedIn);
        game->EventManager->onPlayerNameUpdated.Subscribe(this, &CloudManager::OnPlayerNameChanged);
    }
    StartCloud();
}

// Each waiting answer holds its own reference to this flag, so it can still be read when the
// manager is gone. It is tested before the callback, which usually captures a raw this.
void CloudManager::OnDestroy() {
    *alive = false;
}

void CloudManager::StartCloud() {
    if (Verbose) engine::Log::Info("CloudManager: starting");
    started = true;
    CloudSaveModel = std::make_unique<game::CloudSaveModel>(game, this);
    RemoteRewardModel = std::make_unique<game::RemoteRewardModel>(game, this);
    HighScoreModel = std::make_unique<game::HighScoreModel>(game, this);
    SignInAnonymousUser();
}

void CloudManager::SignInAnonymousUser() {
    if (engine::Application::HasSettings())
        token = engine::Application::Settings().GetString(TokenKey, "");
    // With no token stored this asks for a new player; with one, the server is asked to recognise
    // the old player.
    SignIn(!token.empty());
}

// Runs at most twice for one start: with the stored token, then without it if the server answers
// 401. An empty bearer makes Send leave out the Authorization header. Any other failure ends the
// attempt, and User stays as it was.
void CloudManager::SignIn(bool withStoredToken) {
    Send(
        "POST", "/v1/auth/anonymous", "", withStoredToken ? token : std::string(),
        [this, withStoredToken](const CloudResult& result) {
            // A token the server no longer knows (expired, or another
            // server's): start over as a new player, once.
            if (withStoredToken && result.status == 401) {
                token.clear();
                if (engine::Application::HasSettings()) {
                    // Deleted and saved at once, so that the next start does not offer the refused
                    // token again even if the new sign-in fails.
                    engine::Application::Settings().DeleteKey(TokenKey);
                    engine::Application::Settings().Save();
                }
                // Passing false is what limits this to one retry: a second 401 skips this branch
                // and ends as an ordinary failure.
                SignIn(false);
                return;
            }
            if (!IsTaskSuccessful(result)) return;
            // With exceptions switched off, malformed text gives a discarded value, which is not
            // an object and so ends here.
            nlohmann::json answer = nlohmann::json::parse(result.body, nullptr, false);
            if (!answer.is_object()) return;
            // All four fields are checked before anything is stored, so an incomplete answer
            // changes neither the token nor User.
            for (const char* field : {"userId", "shortId", "displayName", "token"})
                if (!answer.contains(field) || !answer[field].is_string()) {
                    if (Verbose)
                        engine::Log::Info("Task Faulted: the sign-in answer lacks " +
                                          std::string(field));
                    return;
                }
            token = answer["token"].get<std::string>();
            if (engine::Application::HasSettings()) {
                platform::SettingsStore& settings = engine::Application::Settings();
                settings.SetString(TokenKey, token);
                // A failed save does not undo the sign-in: the token in memory serves this run,
                // and only the next start may lack it.
                if (!settings.Save())
                    engine::Log::Warning("Could not keep the cloud sign-in in the settings store.");
            }
            // Token and User must both be set before the event below, because its handlers make
            // calls that test User and send the token.
            User =
                CloudUser{answer["userId"].get<std::string>(), answer["shortId"].get<std::string>(),
                          answer["displayName"].get<std::string>()};
            if (Verbose) engine::Log::Info("Signed in UserId: " + User->UserId);
            if (game != nullptr && game->EventManager != nullptr)
                game->EventManager->onCloudUserSignedIn.Raise();
        });
}

void CloudManager::OnUserSignedIn() {
    if (CloudSaveModel) CloudSaveModel->CheckCloudSave();
    if (RemoteRewardModel) RemoteRewardModel->CheckRemoteRewards();
}

void CloudManager::SetUserDisplayName(const std::string& name) {
    if (!User) return;
    const nlohmann::json body = {{"displayName", name}};
    Call("PUT", "/v1/profile", body.dump(), [this](const CloudResult& result) {
        if (!IsTaskSuccessful(result) || !User) return;
        const nlohmann::json answer = nlohmann::json::parse(result.body, nullptr, false);
        if (!answer.is_object() || !answer.contains("displayName") ||
            !answer["displayName"].is_string())
            return;
        // Keeps the name the server answered with rather than the one sent, so User matches what
        // the server stored.
        User->DisplayName = answer["displayName"].get<std::string>();
        if (game != nullptr && game->EventManager != nullptr)
            game->EventManager->onPlayerNameUpdated.Raise();
    });
}

void CloudManager::OnPlayerNameChanged() {
    if (HighScoreModel && User) HighScoreModel->UpdatePlayerNames(User->DisplayName);
}

void CloudManager::Call(const std::string& method, const std::string& path, const std::string& body,
                        std::function<void(const CloudResult&)> done) {
    if (!User) {
        CloudResult none;
        none.error = "not signed in";
        // The empty method makes Send take its failure path, which ends in a later frame. Whatever
        // error Send reports there is ignored and replaced by "not signed in".
        Send("", "", "", "", [done = std::move(done), none](const CloudResult&) {
            if (done) done(none);
        });
        return;
    }
    Send(method, path, body, token, std::move(done));
}

bool CloudManager::IsTaskSuccessful(const CloudResult& result) const {
    if (result.ok) return true;
    if (Verbose) {
        std::string why = result.error;
        if (why.empty()) {
            // The server's refusal says why in its own words.
            nlohmann::json answer = nlohmann::json::parse(result.body, nullptr, false);
            if (answer.is_object() && answer.contains("error") && answer["error"].is_string())
                why = answer["error"].get<std::string>();
            // A refusal with status 403 and {"error":"name taken"} logs "HTTP 403: name taken";
            // without a readable error text it is just "HTTP 403". Transport failures bring their
            // own error and skip this.
            why = "HTTP " + std::to_string(result.status) + (why.empty() ? "" : ": " + why);
        }
        engine::Log::Info("Task Faulted: " + why);
    }
    return false;
}

std::string CloudManager::BaseUrl() const {
    // Used as it stands. The paths added to it begin with a slash, so it must not end with one.
    if (!ServerUrl.empty()) return ServerUrl;
    if (game == nullptr || game->Config == nullptr) return "";
    // scheme://host[:port] of the configuration's address.
    const std::string& url = game->Config->ConfigUrl;
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    // Skipping the three characters after the scheme makes the search find the slash that begins
    // the path. Without a path find returns npos, and substr keeps the whole address.
    return url.substr(0, url.find('/', scheme + 3));
}

void CloudManager::Send(const std::string& method, const std::string& path, const std::string& body,
                        const std::string& bearer, std::function<void(const CloudResult&)> done) {
    // Both ends of a request, real or failed early, pass through this one function, so the
    // destroyed check and the conversion to CloudResult hold for each. An empty done is allowed
    // and means that nobody wants the result.
    auto finish = [living = alive, done = std::move(done)](const platform::HttpResponse& r) {
        if (!*living || !done) return;
        CloudResult result;
        result.status = r.status;
        result.body = r.body;
        result.ok = r.completed && r.status >= 200 && r.status < 300;
        // Set only when the exchange did not complete. An HTTP refusal leaves it empty, which
        // sends IsTaskSuccessful to the body for the reason.
        if (!r.completed) result.error = r.error.empty() ? "no answer" : r.error;
        done(result);
    };
    NetworkingManager* net = game != nullptr ? game->NetworkingManager : nullptr;
    const std::string base = BaseUrl();
    if (net == nullptr || method.empty() || base.empty()) {
        // No network, no address, or a call made too early: it still ends
        // in a later frame, as every call does.
        platform::HttpResponse none;
        none.error = base.empty() ? "no server address" : "no network";
        // Queued instead of called directly, so done does not run before Send has returned to its
        // caller.
        Dispatcher::RunOnMainThread([finish, none] { finish(none); });
        return;
    }
    platform::HttpRequest request;
    request.url = base + path;
    request.method = method;
    request.body = body;
    if (!body.empty()) request.headers.emplace_back("Content-Type", "application/json");
    if (!bearer.empty()) request.headers.emplace_back("Authorization", "Bearer " + bearer);
    net->Send(std::move(request), std::move(finish));
}

}  // namespace game
