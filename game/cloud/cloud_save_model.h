#pragma once
// The cloud copy of the save: the whole saved game, uploaded at most once
// per start when the last upload is older than CloudSaveUpdateTimeout. The
// game never reads it back; it mirrors the local save on the server.

#include <string>

namespace game {

class Game;
class CloudManager;

/// The cloud-save document's fields.
struct CloudSaveModelData {
    /// The saved game as the local save's JSON (before encryption).
    std::string GameData;
    std::string PlayerId;
    /// The first 8 characters of PlayerId.
    std::string PlayerIdShort;
};

class CloudSaveModel {
public:
    /// Both not owned; they live as long as the scene.
    CloudSaveModel(Game* game, CloudManager* manager) : game(game), manager(manager) {}

    /// Uploads when the trusted time is past the last upload plus the timeout.
    void CheckCloudSave();
    /// Replaces the player's document with the current save; a success
    /// records the trusted time as the last upload, a failure nothing.
    void SaveGameDataToCloud();

    /// Uploads started and not yet answered.
    int PendingUploads() const { return pending; }

private:
    Game* game;
    CloudManager* manager;
    int pending = 0;
};

}  // namespace game
