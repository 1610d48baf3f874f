#pragma once
// Reads a configuration text the way the game reads its configuration at its
// first start on a device (a bare root and configuration manager, verbose), so
// that a tool can say whether the game would adopt it. The config tool and the
// server's publish command share it: the server never takes a text the game
// would refuse.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game {
struct Config;
}

namespace configcheck {

struct ConfigCheckResult {
    bool adopted = false;
    int version = 0;
    /// "adopted", or "refused (...)" with the reason.
    std::string verdict;
    /// The sheets read and their rows: "14 sheets: Settings 59, Resources 18, ...".
    std::string sheets;
};

/// Checks `text` as an app of version `appVersion` would. Every line the game
/// would log goes to `logLine` (may be empty) in order.
ConfigCheckResult CheckConfigText(std::string_view text, bool developerBuild,
                                  const std::string& appVersion,
                                  const std::function<void(std::string_view)>& logLine);

/// The same check, keeping what was read: the configuration the game would
/// adopt from `text` (in `read`, when not null).
ConfigCheckResult CheckConfigText(std::string_view text, bool developerBuild,
                                  const std::string& appVersion,
                                  const std::function<void(std::string_view)>& logLine,
                                  std::unique_ptr<game::Config>* read);

}  // namespace configcheck
