#pragma once
// The leaderboard's verifier: one job over the whole "high-score" collection
// (the `verify-scores` command, once or every N seconds; run one of it, not
// one per server). For each score it recomputes the game's checksum and
// checks the claimed income against what the configuration lets a player of
// that level earn; a score that passes gets the verified `Score`, and every
// verified score its `GlobalRank` and `LevelRank` (1 the best). A score that
// fails keeps none of the three, and the reason is logged.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {
struct Config;
}
namespace server {
class Store;
}

namespace scoreverifier {

/// How far the configuration lets a score go: the most income per second
/// that the claimed universe can earn.
struct IncomeBound {
    /// An object pays its IncomeValue at most once per 0.4 s of game time.
    static constexpr double kPaysPerSecond = 2.5;
    /// Merges, gizmos and everything the bound leaves out: the bound is
    /// generous on purpose, it catches invented numbers, not tuning.
    static constexpr double kSlack = 4;
    /// Objects in a universe at most, as a multiple of MaxObjectsInUniverse.
    static constexpr double kCrowding = 4;

    /// Every income power at once x every speed power at once x the best
    /// bonus-income tier x kSlack.
    double boost = 1;
    /// The highest TierMaxProfitMultiplier (1 without tiers).
    double maxPrestigeMultiplier = 1;

    static IncomeBound FromConfig(const game::Config& config);
};

/// Why a score cannot be verified, or nullopt when it can. `key` and `owner`
/// are the document's; `fields` its fields.
std::optional<std::string> CheckScore(const std::string& key, const std::string& owner,
                                      const nlohmann::json& fields, const game::Config& config,
                                      const IncomeBound& bound);

struct VerifyReport {
    size_t documents = 0;
    size_t verified = 0;
    size_t unverified = 0;
    /// Documents whose Score or ranks changed and were written.
    size_t written = 0;
    /// Of those, written by the player meanwhile: left for the next run.
    size_t skipped = 0;
};

/// One run over every score. nullopt with `error` when the store fails (then
/// nothing changed). `log` gets the unverified scores' reasons.
std::optional<VerifyReport> VerifyScores(server::Store& store, const game::Config& config,
                                         int64_t now,
                                         const std::function<void(const std::string&)>& log,
                                         std::string* error);

}  // namespace scoreverifier
