/*
 * Sends the player's score to the leaderboard and reads lists back from it. A submission gathers
 * local data, adds the checksum and writes one document per user and level; the reading methods
 * build a query, and ReadDocuments turns its answer into records. Global lists are cached by
 * level, and a limiter decides when that cache is dropped. All methods that reach the server do
 * nothing without a signed-in user, and results come back through CloudManager's callbacks in a
 * later frame, except for a cached list.
 */
#include "game/cloud/high_score_model.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/log.h"
#include "game/cloud/cloud_manager.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/income_tracker.h"
#include "game/economy/prestige_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/time/rate_limiter.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"

namespace game {
namespace {

using nlohmann::json;

json Where(const char* field, const char* op, const json& value) {
    return {{"field", field}, {"op", op}, {"value", value}};
}

json OrderBy(const char* field, const char* direction) {
    return json::array({{{"field", field}, {"direction", direction}}});
}

// The documents of a query's answer, in the order returned.
HighScoreModel::ScoreList ReadDocuments(const CloudResult& result) {
    // An answer that cannot be parsed or has no documents array gives an empty list, the same as a
    // query that matched nothing.
    HighScoreModel::ScoreList list;
    const json answer = json::parse(result.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("documents") || !answer["documents"].is_array())
        return list;
    for (const json& doc : answer["documents"]) {
        // A document without a text key is skipped, because the key becomes the record's Id, which
        // UpdatePlayerNames relies on to tell whose document it is.
        if (!doc.is_object() || !doc.contains("key") || !doc["key"].is_string()) continue;
        list.push_back(HighScoreFromFields(doc.value("fields", json::object()),
                                           doc["key"].get<std::string>()));
    }
    return list;
}

}  // namespace

HighScoreModel::HighScoreModel(Game* game, CloudManager* manager) : game(game), manager(manager) {
    const TimeManager* time = game != nullptr ? game->TimeManager : nullptr;
    scoreSubmitLimiter = std::make_unique<RateLimiter>("scoreSubmitLimiter", time);
    scoreSubmitLimiter->MaxRequests = 1;
    scoreSubmitLimiter->TimeInterval = 30;
    // Reset follows the two settings, so the limiter starts out with them in place.
    scoreSubmitLimiter->Reset();
    scoreRequestLimiter = std::make_unique<RateLimiter>("scoreRequestLimiter", time);
    scoreRequestLimiter->MaxRequests = 1;
    scoreRequestLimiter->TimeInterval = 60;
    scoreRequestLimiter->Reset();
}

HighScoreModel::~HighScoreModel() = default;

// Fills in what the present managers can supply and leaves the other optionals empty. CheckSum is
// not set here; the caller computes it over the finished record.
HighScoreModelData HighScoreModel::GetLocalHighScoreData() const {
    HighScoreModelData d;
    if (game == nullptr || game->PlayerData == nullptr) return d;
    d.PlayerId = game->PlayerData->PlayerId;
    if (manager != nullptr && manager->User) d.PlayerName = manager->User->DisplayName;
    if (game->PrestigeManager != nullptr) {
        d.PlayerLevel = game->PlayerLevel();
        d.PrestigeMultiplier = game->PrestigeManager->CurrentPrestigeMultiplier();
    }
    if (game->IncomeTracker != nullptr)
        d.UnverifiedScore = game->IncomeTracker->RealtimeIncomeTracker.CalculatedAverage();
    d.HighestObjectUnlocked = game->PlayerData->HighestCurrentObjectIdUnlocked;
    // Ids in the order they first occur in the universe's list.
    std::vector<std::pair<int32_t, int32_t>> counts;
    if (game->MergeableObjectManager != nullptr) {
        for (const MergeableObject* o : game->MergeableObjectManager->AllObjects) {
            // A linear search keeps the ids in order of first appearance: objects with ids 2, 0, 2
            // give {"2":2,"0":1}.
            auto it = std::find_if(counts.begin(), counts.end(),
                                   [&](const auto& c) { return c.first == o->Config.Id; });
            if (it == counts.end())
                counts.emplace_back(o->Config.Id, 1);
            else
                ++it->second;
        }
    }
    // Written by hand because the library's default object sorts its keys, and this exact text
    // goes into the checksum.
    d.ObjectCounts = "{";
    for (size_t i = 0; i < counts.size(); ++i) {
        if (i > 0) d.ObjectCounts += ",";
        d.ObjectCounts +=
            "\"" + std::to_string(counts[i].first) + "\":" + std::to_string(counts[i].second);
    }
    d.ObjectCounts += "}";
    return d;
}

void HighScoreModel::SubmitScore() {
    if (manager == nullptr || !manager->IsSignedIn()) return;
    if (!scoreSubmitLimiter->CanRequest()) return;
    // The request is counted before the score is looked at, so a score that turns out too low also
    // uses up the limiter's allowance.
    scoreSubmitLimiter->MakeRequest();
    HighScoreModelData data = GetLocalHighScoreData();
    // Must come after the record is complete, since the sum covers score, level, player id,
    // highest object and counts. The player name and prestige multiplier are not part of it.
    data.CheckSum = GetCheckSum(data);
    const int32_t least = game->Config != nullptr ? game->Config->MinHighScore : 0;
    // Only a measured score can be too low; a record without one is still sent. A score equal to
    // the minimum passes.
    if (data.UnverifiedScore && *data.UnverifiedScore < least) {
        Say("Not submitting, high score is below " + std::to_string(least));
        return;
    }
    const json body = {{"merge", true}, {"fields", HighScoreFields(data)}};
    ++pending;
    // Each level has its own document: user abc at level 3 writes to abc-3. Without a known level
    // the key uses 1, while the PlayerLevel field stays out.
    manager->Call("PUT",
                  "/v1/documents/" + std::string(kHighScoreCollection) + "/" +
                      HighScoreKey(manager->User->UserId, data.PlayerLevel.value_or(1)),
                  body.dump(), [this](const CloudResult& result) {
                      --pending;
                      if (result.ok) return;
                      // Called only for its log line; the failure is already known here.
                      manager->IsTaskSuccessful(result);
                      // A call has no cancel of its own; a transport failure is its fault.
                      Say("Score failed to submit with error. canceled:False faulted:True");
                  });
}

// Gives the ranked list for a level, or over all levels when level is 0 or less. A cached list
// reaches the callback before this method returns, a fresh one in a later frame, and a failed
// query does not call it.
void HighScoreModel::RequestGlobalHighScores(ListCallback callback, int32_t level,
                                             int32_t maxCount) {
    if (manager == nullptr || !manager->IsSignedIn()) return;
    if (scoreRequestLimiter->CanRequest()) {
        scoreRequestLimiter->MakeRequest();
        // When the limiter allows it, the whole cache is dropped, not just this level's list. In
        // between, a level already asked for is answered from the cache, and one not yet asked for
        // still sends a query.
        globalHighScores.clear();
    }
    auto cached = globalHighScores.find(level);
    // The cache is keyed by level alone, so maxCount matters only for the call that sends the
    // query.
    if (cached != globalHighScores.end()) {
        if (callback) callback(*cached->second);
        return;
    }
    // Shared between the cache and the pending answer, so clearing the cache meanwhile does not
    // take the list away from the answer that fills it.
    auto list = std::make_shared<ScoreList>();
    globalHighScores[level] = list;
    // The limit is at least 1, even if the caller passes 0 or a negative count.
    json query = {{"collection", kHighScoreCollection}, {"limit", std::max(1, maxCount)}};
    if (level <= 0) {
        // Asks only for documents with a rank above 0, best rank first.
        query["where"] = json::array({Where("GlobalRank", ">", 0)});
        query["orderBy"] = OrderBy("GlobalRank", "asc");
    } else {
        query["where"] =
            json::array({Where("PlayerLevel", "==", level), Where("LevelRank", ">", 0)});
        query["orderBy"] = OrderBy("LevelRank", "asc");
    }
    ++pending;
    manager->Call("POST", "/v1/query", query.dump(),
                  [this, list, callback = std::move(callback)](const CloudResult& result) {
                      --pending;
                      if (!manager->IsTaskSuccessful(result)) return;
                      for (HighScoreModelData& d : ReadDocuments(result))
                          list->push_back(std::move(d));
                      if (callback) callback(*list);
                  });
}

// Finds the closest score below the given one: sorted downwards with a limit of 1, scores of 50,
// 80 and 120 against 100 give 80. A level of 0 or less searches all levels. When nothing lies
// below, onSuccess gets an empty list; on failure it is not called.
void HighScoreModel::RequestNextHighestScore(std::function<void(ScoreList&)> onSuccess,
                                             int32_t level, double score) {
    if (manager == nullptr || !manager->IsSignedIn()) return;
    json where = json::array();
    if (level > 0) where.push_back(Where("PlayerLevel", "==", level));
    where.push_back(Where("Score", "<", score));
    const json query = {{"collection", kHighScoreCollection},
                        {"where", where},
                        {"orderBy", OrderBy("Score", "desc")},
                        {"limit", 1}};
    ++pending;
    manager->Call("POST", "/v1/query", query.dump(),
                  [this, onSuccess = std::move(onSuccess)](const CloudResult& result) {
                      --pending;
                      if (!manager->IsTaskSuccessful(result)) return;
                      ScoreList found = ReadDocuments(result);
                      if (onSuccess) onSuccess(found);
                  });
}

// Works in two steps: a query finds the documents carrying this PlayerId, then one batch writes
// the new name into those that belong to the signed-in user. At most 1000 documents are looked at.
void HighScoreModel::UpdatePlayerNames(const std::string& name) {
    if (manager == nullptr || !manager->IsSignedIn() || game == nullptr ||
        game->PlayerData == nullptr)
        return;
    const json query = {
        {"collection", kHighScoreCollection},
        {"where", json::array({Where("PlayerId", "==", game->PlayerData->PlayerId)})},
        {"limit", 1000}};
    ++pending;
    manager->Call("POST", "/v1/query", query.dump(), [this, name](const CloudResult& result) {
        --pending;
        if (!manager->IsTaskSuccessful(result)) return;
        // Only the player's own documents: anyone may write a PlayerId.
        const std::string own = manager->User->UserId + "-";
        json writes = json::array();
        for (const HighScoreModelData& d : ReadDocuments(result))
            if (d.Id.starts_with(own))
                writes.push_back({{"op", "merge"},
                                  {"collection", kHighScoreCollection},
                                  {"key", d.Id},
                                  {"fields", {{"PlayerName", name}}}});
        // A player who has not submitted a score yet has nothing to rename, and no empty batch is
        // sent.
        if (writes.empty()) return;
        // Sent without waiting for the result.
        manager->Call("POST", "/v1/batch", json{{"writes", writes}}.dump(), nullptr);
    });
}

}  // namespace game
