/*
 * Converts a leaderboard record to and from JSON and computes its checksum and key. Reading is
 * tolerant: a field that is missing or of the wrong kind becomes an empty optional or an empty
 * string, and the rest is still read. Writing leaves out empty optionals, so absent and zero stay
 * distinct both ways.
 */
#include "game/cloud/high_score_data.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/files/crypto_util.h"
#include "game/numbers/number_text.h"

namespace game {
namespace {

// Goes through double so that 3.0 is accepted as well as 3; a fraction is cut off, 3.7 giving 3.
// The range test must come before the cast, since casting a value that does not fit, such as
// 2147483648, is undefined.
std::optional<int32_t> ReadInt(const nlohmann::json& fields, const char* name) {
    // The contains test has to come first: indexing a const object with a missing key is undefined
    // in this library.
    if (!fields.contains(name) || !fields[name].is_number()) return std::nullopt;
    const double v = fields[name].get<double>();
    if (!std::isfinite(v) || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(v);
}

std::optional<double> ReadDouble(const nlohmann::json& fields, const char* name) {
    if (!fields.contains(name) || !fields[name].is_number()) return std::nullopt;
    return fields[name].get<double>();
}

std::string ReadString(const nlohmann::json& fields, const char* name) {
    if (!fields.contains(name) || !fields[name].is_string()) return "";
    return fields[name].get<std::string>();
}

}  // namespace

// The dashes stay when a part is absent. Without a score, level 2, player p, highest object 4 and
// counts {"0":3} give the text -2-p-4-{"0":3}. Any change to order or formatting changes the sum
// and breaks agreement with whoever recomputes it.
std::string HighScoreCheckSum(const HighScoreModelData& data) {
    std::string text;
    if (data.UnverifiedScore) text = FormatGeneral(std::log10(*data.UnverifiedScore)).substr(0, 8);
    text += "-";
    if (data.PlayerLevel) text += std::to_string(*data.PlayerLevel);
    text += "-" + data.PlayerId + "-";
    if (data.HighestObjectUnlocked) text += std::to_string(*data.HighestObjectUnlocked);
    text += "-" + data.ObjectCounts;
    return CryptoUtil::Sha256(text).substr(0, 8);
}

std::string HighScoreKey(const std::string& userId, int32_t level) {
    return userId + "-" + std::to_string(level);
}

nlohmann::json HighScoreFields(const HighScoreModelData& d, bool withServerFields) {
    nlohmann::json f = nlohmann::json::object();
    f["PlayerId"] = d.PlayerId;
    f["PlayerName"] = d.PlayerName;
    if (d.PlayerLevel) f["PlayerLevel"] = *d.PlayerLevel;
    if (d.UnverifiedScore) f["UnverifiedScore"] = *d.UnverifiedScore;
    if (d.HighestObjectUnlocked) f["HighestObjectUnlocked"] = *d.HighestObjectUnlocked;
    f["ObjectCounts"] = d.ObjectCounts;
    if (d.PrestigeMultiplier) f["PrestigeMultiplier"] = *d.PrestigeMultiplier;
    f["CheckSum"] = d.CheckSum;
    if (withServerFields) {
        if (d.Score) f["Score"] = *d.Score;
        if (d.GlobalRank) f["GlobalRank"] = *d.GlobalRank;
        if (d.LevelRank) f["LevelRank"] = *d.LevelRank;
    }
    return f;
}

HighScoreModelData HighScoreFromFields(const nlohmann::json& fields, const std::string& id) {
    HighScoreModelData d;
    d.Id = id;
    // The id is set before this test, so even a document with unusable fields keeps its key.
    if (!fields.is_object()) return d;
    d.PlayerId = ReadString(fields, "PlayerId");
    d.PlayerName = ReadString(fields, "PlayerName");
    d.PlayerLevel = ReadInt(fields, "PlayerLevel");
    d.UnverifiedScore = ReadDouble(fields, "UnverifiedScore");
    d.HighestObjectUnlocked = ReadInt(fields, "HighestObjectUnlocked");
    d.ObjectCounts = ReadString(fields, "ObjectCounts");
    d.PrestigeMultiplier = ReadDouble(fields, "PrestigeMultiplier");
    d.Score = ReadDouble(fields, "Score");
    d.GlobalRank = ReadInt(fields, "GlobalRank");
    d.LevelRank = ReadInt(fields, "LevelRank");
    d.CheckSum = ReadString(fields, "CheckSum");
    return d;
}

}  // namespace game
