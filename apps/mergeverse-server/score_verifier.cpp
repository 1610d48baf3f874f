/*
 * Checks stored leaderboard scores against the configuration and ranks the ones that pass.
 * VerifyScores loads the whole collection, derives one IncomeBound from the configuration and runs
 * each document through CheckScore, whose first failed test becomes the logged reason. The entries
 * that pass are sorted once, and that single order gives both the global rank and the rank within
 * a level. Changed documents and the ranked index then go to the store in one call, each write
 * with the version that was read at the start, so a document saved in between can be told apart.
 */
#include "apps/mergeverse-server/score_verifier.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/cloud/high_score_data.h"
#include "game/config/config.h"
#include "server/access_rules.h"
#include "server/store.h"

namespace scoreverifier {
namespace {

// At most this many reasons a run; the rest are counted.
constexpr size_t kMaxReasonsLogged = 50;

// Six significant digits keep the log lines short: 1234567 becomes 1.23457e+06, which fits easily
// in the 32 bytes.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

}  // namespace

// Strengths of 1 or less are left out, so a weakening power cannot lower the bound. Income powers
// of 2 and 3, a speed power of 2 and a best tier of 1.5 give 2 x 3 x 2 x 1.5 x 4 = 72.
IncomeBound IncomeBound::FromConfig(const game::Config& config) {
    IncomeBound b;
    double income = 1, speed = 1;
    for (const game::PowerConfig& p : config.PowerConfigList) {
        if (p.Type == game::PowerType::IncomeMultiply && p.Strength > 1) income *= p.Strength;
        if (p.Type == game::PowerType::SpeedMultiply && p.Strength > 1) speed *= p.Strength;
    }
    // Tiers replace each other instead of multiplying, so only the largest counts; starting at 1
    // covers an empty list.
    double bonus = 1;
    for (float tier : config.BonusIncomeTiers) bonus = std::max(bonus, static_cast<double>(tier));
    b.boost = income * speed * bonus * kSlack;
    for (const game::PrestigeConfig& tier : config.PrestigeConfigList)
        b.maxPrestigeMultiplier = std::max(b.maxPrestigeMultiplier, tier.TierMaxProfitMultiplier);
    return b;
}

// The order of the tests matters: later ones dereference PlayerLevel and UnverifiedScore and index
// ObjectConfigList, which is valid only because earlier ones returned on missing or out-of-range
// values.
std::optional<std::string> CheckScore(const std::string& key, const std::string& owner,
                                      const nlohmann::json& fields, const game::Config& config,
                                      const IncomeBound& bound) {
    if (!fields.is_object()) return "the document is not an object";
    const game::HighScoreModelData d = game::HighScoreFromFields(fields, key);
    if (!d.PlayerLevel || *d.PlayerLevel < 1) return "no PlayerLevel";
    if (key != game::HighScoreKey(owner, *d.PlayerLevel))
        return "PlayerLevel " + std::to_string(*d.PlayerLevel) + " is not the level of the key";
    // The finite test is needed because a NaN compares false both with 0 here and with the ceiling
    // at the end, and would pass.
    if (!d.UnverifiedScore || !std::isfinite(*d.UnverifiedScore) || *d.UnverifiedScore < 0)
        return "no UnverifiedScore";
    if (d.CheckSum != game::HighScoreCheckSum(d)) return "the checksum does not match";

    // The claimed universe: known objects, none above the highest unlocked.
    const int32_t highest = d.HighestObjectUnlocked.value_or(-1);
    // A missing value becomes -1 and is refused here. Passing also makes every id up to `highest`
    // a valid index into ObjectConfigList.
    if (highest < 0 || highest >= static_cast<int32_t>(config.ObjectConfigList.size()))
        return "HighestObjectUnlocked " + std::to_string(highest) + " is not an object";
    // ObjectCounts is itself JSON text. With exceptions off, broken text gives a discarded value,
    // which is not an object either.
    const nlohmann::json counts = nlohmann::json::parse(d.ObjectCounts, nullptr, false);
    if (!counts.is_object()) return "ObjectCounts is not an object";
    double objects = 0, perPay = 0;
    for (const auto& item : counts.items()) {
        char* end = nullptr;
        const long id = std::strtol(item.key().c_str(), &end, 10);
        // An empty key needs its own test, since strtol would read it as 0 with nothing left over.
        // "7x" fails on the rest, and an overflowing id saturates far above `highest`.
        if (item.key().empty() || *end != 0 || id < 0 || id > highest)
            return "ObjectCounts names object '" + item.key() + "', above the highest unlocked";
        // Negative counts must not get through, as they would offset other objects in both sums.
        if (!item.value().is_number_integer() || item.value().get<int64_t>() < 1)
            return "ObjectCounts has a count that is not a whole number above 0";
        const double count = static_cast<double>(item.value().get<int64_t>());
        objects += count;
        perPay += count * config.ObjectConfigList[static_cast<size_t>(id)].IncomeValue;
    }
    const double most = IncomeBound::kCrowding * std::max(1, config.MaxObjectsInUniverse);
    if (objects > most) return Number(objects) + " objects are more than " + Number(most);

    // Before the first prestige there is no prestige multiplier to speak of.
    const double prestige = d.PrestigeMultiplier.value_or(0);
    const double allowedPrestige = *d.PlayerLevel == 1 ? 1 : bound.maxPrestigeMultiplier;
    if (!std::isfinite(prestige) || prestige < 0 || prestige > allowedPrestige)
        return "PrestigeMultiplier " + Number(prestige) + " is above " + Number(allowedPrestige) +
               " for level " + std::to_string(*d.PlayerLevel);
    // Ten objects paying 5 each give perPay 50; at 2.5 pays a second, no prestige and a boost of
    // 72 the ceiling is 9000/s. The max with 1 keeps a missing multiplier from making it 0.
    const double ceiling =
        perPay * IncomeBound::kPaysPerSecond * std::max(1.0, prestige) * bound.boost;
    if (*d.UnverifiedScore > ceiling)
        return "implausible: " + Number(*d.UnverifiedScore) + "/s is above the " + Number(ceiling) +
               "/s these objects can earn";
    return std::nullopt;
}

std::optional<VerifyReport> VerifyScores(server::Store& store, const game::Config& config,
                                         int64_t now,
                                         const std::function<void(const std::string&)>& log,
                                         std::string* error) {
    std::optional<std::vector<server::DocumentRecord>> docs =
        store.ListDocuments(server::kHighScoreCollection, std::nullopt, error);
    if (!docs) return std::nullopt;
    const IncomeBound bound = IncomeBound::FromConfig(config);

    struct Entry {
        // Points into `docs`, which therefore has to stay unchanged until the writes are built.
        const server::DocumentRecord* doc;
        nlohmann::json fields;
        bool verified = false;
        double score = 0;
        int32_t level = 0;
        int64_t globalRank = 0, levelRank = 0;
    };
    std::vector<Entry> entries;
    entries.reserve(docs->size());
    VerifyReport report;
    report.documents = docs->size();
    size_t logged = 0;
    for (const server::DocumentRecord& doc : *docs) {
        Entry e{&doc, nlohmann::json::parse(doc.body, nullptr, false)};
        const std::optional<std::string> reason =
            CheckScore(doc.key, doc.owner, e.fields, config, bound);
        if (reason) {
            ++report.unverified;
            // The counter goes on past the limit, so 53 failures print 50 reasons and then "and 3
            // more".
            if (log && logged++ < kMaxReasonsLogged)
                log("score " + doc.key + " (version " + std::to_string(doc.version) +
                    ") stays unverified: " + *reason);
        } else {
            e.verified = true;
            e.score = e.fields["UnverifiedScore"].get<double>();
            e.level = e.fields["PlayerLevel"].get<int32_t>();
            ++report.verified;
        }
        // Text that did not parse becomes an empty object, so the erasing below works on it;
        // nothing then differs, and the stored document stays as it is.
        if (!e.fields.is_object()) e.fields = nlohmann::json::object();
        entries.push_back(std::move(e));
    }
    if (log && logged > kMaxReasonsLogged)
        log("and " + std::to_string(logged - kMaxReasonsLogged) + " more unverified scores");

    // Ranks: the best score first; a tie goes to the earlier key, so ranks
    // stay put from run to run.
    std::vector<Entry*> ranked;
    // Pointers are taken only now that `entries` has stopped growing.
    for (Entry& e : entries)
        if (e.verified) ranked.push_back(&e);
    std::sort(ranked.begin(), ranked.end(), [](const Entry* a, const Entry* b) {
        if (a->score != b->score) return a->score > b->score;
        return a->doc->key < b->doc->key;
    });
    std::map<int32_t, int64_t> levelCount;
    std::vector<server::RankedScore> index;
    index.reserve(ranked.size());
    for (size_t i = 0; i < ranked.size(); ++i) {
        Entry& e = *ranked[i];
        e.globalRank = static_cast<int64_t>(i) + 1;
        // A level's counter starts at 0 on first use. Levels 3, 5, 3 in sorted order get global
        // ranks 1, 2, 3 and level ranks 1, 1, 2.
        e.levelRank = ++levelCount[e.level];
        index.push_back({e.doc->key, e.doc->owner, e.level, e.score, e.globalRank, e.levelRank});
    }

    // Only documents whose verified fields change are written.
    std::vector<server::DocumentWrite> writes;
    for (Entry& e : entries) {
        nlohmann::json body = e.fields;
        if (e.verified) {
            body["Score"] = e.score;
            body["GlobalRank"] = e.globalRank;
            body["LevelRank"] = e.levelRank;
        } else {
            for (const std::string& field : server::ServerOwnedScoreFields()) body.erase(field);
        }
        // A rank moved by someone else's score counts as a change too.
        if (body == e.fields) continue;
        server::DocumentWrite w;
        w.document = *e.doc;
        w.document.body = body.dump();
        w.expectedVersion = e.doc->version;
        writes.push_back(std::move(w));
    }
    // Called even with no writes, because the index covers every verified score, changed or not.
    std::optional<size_t> skipped = store.ApplyScoreRanking(writes, index, now, error);
    if (!skipped) return std::nullopt;
    report.written = writes.size();
    report.skipped = *skipped;
    return report;
}

}  // namespace scoreverifier
