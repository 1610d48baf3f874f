#pragma once
// The game's online identity on its own server: an anonymous sign-in at
// cold boot (on a worker thread, like every call here), the token kept in
// the settings store so that the installation stays the same player, and
// the cloud copy of the save. Every answer is handled on the main thread;
// with no server, a slow one or one that refuses, the game plays the same.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/core/base_manager.h"
#include "platform/http_client.h"

namespace game {

class CloudSaveModel;
class HighScoreModel;
class RemoteRewardModel;

/// The signed-in player as the server knows them.
struct CloudUser {
    std::string UserId;
    std::string ShortId;
    std::string DisplayName;
};

/// One call's end: `ok` for a 2xx answer with a JSON body, else `error`.
struct CloudResult {
    bool ok = false;
    int status = 0;
    /// The answer's JSON text (also a refusal's {"error": ...}).
    std::string body;
    std::string error;
};

class CloudManager : public BaseManager {
public:
    /// Settings key of the sign-in token. The token is a secret: it is sent
    /// only in the Authorization header and never logged.
    static constexpr const char* TokenKey = "CloudToken";

    CloudManager();
    ~CloudManager() override;

    /// The server's address (scheme, host and port); empty: the address of
    /// the configuration's ConfigUrl, which the same server answers.
    std::string ServerUrl;
    /// None until a sign-in succeeded.
    std::optional<CloudUser> User;
    std::unique_ptr<game::CloudSaveModel> CloudSaveModel;
    std::unique_ptr<game::RemoteRewardModel> RemoteRewardModel;
    std::unique_ptr<game::HighScoreModel> HighScoreModel;

    bool IsSignedIn() const { return User.has_value(); }
    bool HasStarted() const { return started; }

    void StartCloud();
    void SignInAnonymousUser();
    void OnUserSignedIn();
    /// Stores the name the leaderboard shows; once the server has it,
    /// `User` carries it and onPlayerNameUpdated is raised.
    void SetUserDisplayName(const std::string& name);
    /// Renames every score of the player (onPlayerNameUpdated).
    void OnPlayerNameChanged();

    /// Sends a signed-in call (`body` JSON text, may be empty) and hands its
    /// end to `done` on the main thread. Without a signed-in user it fails
    /// at once (in a later frame).
    void Call(const std::string& method, const std::string& path, const std::string& body,
              std::function<void(const CloudResult&)> done);
    /// Whether `result` succeeded; logs why not when verbose.
    bool IsTaskSuccessful(const CloudResult& result) const;

    /// Answers that arrive after this are dropped.
    void OnDestroy() override;

protected:
    void ColdBoot() override;

private:
    void SignIn(bool withStoredToken);
    std::string BaseUrl() const;
    void Send(const std::string& method, const std::string& path, const std::string& body,
              const std::string& bearer, std::function<void(const CloudResult&)> done);

    bool started = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Held for the calls; the settings store keeps it between starts.
    std::string token;
};

}  // namespace game
