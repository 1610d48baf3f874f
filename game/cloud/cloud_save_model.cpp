/*
 * Uploads the saved game to the player's document on the server. The check compares the trusted
 * time with the last upload and, when that is old enough, starts an upload through CloudManager.
 * The answer arrives in a later frame and moves the last upload time only on success, so a failed
 * upload is due again at the next check.
 */
#include "game/cloud/cloud_save_model.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "game/cloud/cloud_manager.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/record_json.h"
#include "game/time/time_manager.h"

namespace game {

void CloudSaveModel::CheckCloudSave() {
    if (game == nullptr || game->TimeManager == nullptr || game->Config == nullptr ||
        game->PersistenceManager == nullptr || !game->PersistenceManager->GameData)
        return;
    const double now = game->TimeManager->TrustedNetworkTimestamp();
    const double last = game->PersistenceManager->GameData->PlayerData.LastCloudSaveTime;
    // Strictly later: with a last upload at 1000 and a timeout of 600, a check at 1600 does
    // nothing and one at 1601 uploads.
    if (now > last + game->Config->CloudSaveUpdateTimeout) SaveGameDataToCloud();
}

void CloudSaveModel::SaveGameDataToCloud() {
    if (manager == nullptr || !manager->IsSignedIn() || game->PersistenceManager == nullptr ||
        !game->PersistenceManager->GameData)
        return;
    const GameStateData& state = *game->PersistenceManager->GameData;
    CloudSaveModelData data;
    data.GameData = ToJson(state, &game->PersistenceManager->Carried);
    data.PlayerId = state.PlayerData.PlayerId;
    data.PlayerIdShort = data.PlayerId.substr(0, 8);
    // GameData is text, so the save travels as a JSON string inside the body, not as a nested
    // object.
    const nlohmann::json body = {{"fields",
                                  {{"GameData", data.GameData},
                                   {"PlayerId", data.PlayerId},
                                   {"PlayerIdShort", data.PlayerIdShort}}}};
    ++pending;
    manager->Call("PUT", "/v1/documents/cloud-save/" + manager->User->UserId, body.dump(),
                  [this](const CloudResult& result) {
                      // Counted down before any early return, so a failure does not leave the
                      // upload pending.
                      --pending;
                      if (!manager->IsTaskSuccessful(result)) return;
                      if (game->PersistenceManager == nullptr ||
                          !game->PersistenceManager->GameData || game->TimeManager == nullptr)
                          return;
                      // The managers are tested again above because frames have passed. The time
                      // is that of the answer, so the uploaded copy still carries the previous
                      // one.
                      game->PersistenceManager->GameData->PlayerData.LastCloudSaveTime =
                          game->TimeManager->TrustedNetworkTimestamp();
                      if (manager->Verbose) engine::Log::Info("CloudSaveModel: save uploaded");
                  });
}

}  // namespace game
