#pragma once
// Rewards the operators grant one player: documents in the player's
// "remote-reward" collection, each field a resource type and an amount.
// Read, credited, saved and only then deleted: the save remembers what was
// credited until the server confirms the delete, so a game stopped at any
// point between the steps neither loses nor doubles a reward.

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/core/resource_type.h"

namespace game {

class Game;
class CloudManager;

class RemoteRewardModel {
public:
    /// The points a reward passes, in order; tests stop the game at them.
    enum class Step { Read, Credited, Saved, Deleted };

    /// Both not owned; they live as long as the scene.
    RemoteRewardModel(Game* game, CloudManager* manager) : game(game), manager(manager) {}

    /// Reads the player's rewards and settles each one. Once per sign-in.
    void CheckRemoteRewards();

    /// Called at each step with the document's key; returning false stops
    /// the model there, as a game killed at that moment would.
    std::function<bool(Step, const std::string&)> OnStep;

    /// Checks started and not yet settled.
    int Pending() const { return pending; }

    /// "You received 50 Gems" (one line per resource).
    std::string AwardMessage(const std::map<ResourceType, int64_t>& awarded) const;

private:
    void PruneSettled(const nlohmann::json& documents);
    void Settle(const std::string& key, int64_t version, const std::string& fieldsJson);
    void Delete(const std::string& key, int64_t version, const std::string& entry);
    bool Continue(Step step, const std::string& key) { return !OnStep || OnStep(step, key); }

    Game* game;
    CloudManager* manager;
    int pending = 0;
};

}  // namespace game
