#pragma once
// The leaderboard's side of the cloud: the player's score document for the
// current level (merged, so the verifier's fields stay), the ranked lists
// with a cache renewed at most once a minute, the player's place below a
// full list, and the player's name on every score. Every call ends on the
// main thread; with no server, a slow one or one that refuses, nothing
// changes but the list that stays as it was.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/cloud/high_score_data.h"

namespace game {

class Game;
class CloudManager;
class RateLimiter;

class HighScoreModel {
public:
    using ScoreList = std::vector<HighScoreModelData>;
    /// Gets the cached list itself: changes to it stay in the cache.
    using ListCallback = std::function<void(ScoreList&)>;

    /// Both not owned; they live as long as the scene. Makes the two
    /// limiters full again (a new start may submit and fetch at once).
    HighScoreModel(Game* game, CloudManager* manager);
    ~HighScoreModel();

    /// The models' diagnostic hook; discards its message unless set.
    std::function<void(const std::string&)> Log;

    HighScoreModelData GetLocalHighScoreData() const;
    std::string GetCheckSum(const HighScoreModelData& data) const {
        return HighScoreCheckSum(data);
    }
    /// At most once per 30 s: merges the local score into the player's
    /// document for the current level, unless it is below MinHighScore.
    void SubmitScore();
    /// The ranked list of a level (0: all players), at most `maxCount`,
    /// from the cache while the request limiter has no request left.
    void RequestGlobalHighScores(ListCallback callback, int32_t listPlayerLevel, int32_t maxCount);
    /// The best score below `score` (of the level when above 0): 0 or 1 documents.
    void RequestNextHighestScore(std::function<void(ScoreList&)> onSuccess, int32_t listPlayerLevel,
                                 double score);
    /// Sets PlayerName on every score of the player in one batch.
    void UpdatePlayerNames(const std::string& name);

    /// Calls sent and not yet answered.
    int Pending() const { return pending; }

private:
    void Say(const std::string& message) const {
        if (Log) Log(message);
    }

    Game* game;
    CloudManager* manager;
    std::unique_ptr<RateLimiter> scoreSubmitLimiter;
    std::unique_ptr<RateLimiter> scoreRequestLimiter;
    /// Level (0: all players) to the list last fetched for it.
    std::map<int32_t, std::shared_ptr<ScoreList>> globalHighScores;
    int pending = 0;
};

}  // namespace game
