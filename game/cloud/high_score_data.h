#pragma once
// One leaderboard document ("high-score"/<user id>-<level>) as the game and
// the server's verifier both read it, and its checksum. The game sends the
// unverified fields; `Score`, `GlobalRank` and `LevelRank` are the
// verifier's, and only read here.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct HighScoreModelData {
    /// The document's key; filled in when read, never written as a field.
    std::string Id;
    std::string PlayerId;
    std::string PlayerName;
    std::optional<int32_t> PlayerLevel;
    /// The income per second the game measured.
    std::optional<double> UnverifiedScore;
    std::optional<int32_t> HighestObjectUnlocked;
    /// {"0":3,"2":1}: object id to count, ids in their first order in the universe.
    std::string ObjectCounts;
    std::optional<double> PrestigeMultiplier;
    std::optional<double> Score;
    std::optional<int32_t> GlobalRank;
    std::optional<int32_t> LevelRank;
    std::string CheckSum;
};

inline constexpr const char* kHighScoreCollection = "high-score";

/// The first 8 hexadecimal digits of SHA-256 over "A-B-C-D-E": A the first 8
/// characters of log10(UnverifiedScore) as FormatGeneral writes it (empty
/// when absent), B the level, C the player id, D the highest object (B and
/// D empty when absent), E the object counts.
std::string HighScoreCheckSum(const HighScoreModelData& data);

/// The document's key for a user and level: "<user id>-<level>".
std::string HighScoreKey(const std::string& userId, int32_t level);

/// Every field that has a value, for a write (never Id; the server refuses
/// Score and the ranks from a player, so `withServerFields` is for the
/// verifier's own use and tests).
nlohmann::json HighScoreFields(const HighScoreModelData& data, bool withServerFields = false);

/// A document's fields read into the record: known fields of the right kind
/// are taken, numbers converted to the field's type, everything else left out.
HighScoreModelData HighScoreFromFields(const nlohmann::json& fields, const std::string& id);

}  // namespace game
