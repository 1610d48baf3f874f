#pragma once
// Decides which configuration text the game runs with. Three texts compete:
// the one shipped with the game, the last adopted one stored on the device,
// and the one downloaded from the remote address. A text is read into a
// pending holder first and replaces Game.Config only when every sheet read
// and its version is higher (or equal, in a developer build).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/base_manager.h"

namespace game {

struct Config;

class ConfigManager : public BaseManager {
public:
    /// Settings-store key of the stored copy (the last adopted text).
    static constexpr const char* ConfigDataStoreKey = "local_config_data";
    /// Settings-store keys of the validator (ETag) of the last text the
    /// server sent and the address it came from: the next request for the same
    /// address asks for the text only if it has changed.
    static constexpr const char* ConfigEtagStoreKey = "local_config_etag";
    static constexpr const char* ConfigEtagUrlStoreKey = "local_config_etag_url";
    /// What the upgrade notice says.
    static constexpr const char* UpgradeMessage =
        "This version of Mergeverse is too old for the game's current settings. Please update "
        "the app to keep playing.";

    /// What one sheet of the last text read came to; for tools and logs.
    struct SheetResult {
        std::string Name;
        bool Handled = false;  ///< a sheet the game reads (false: skipped)
        bool Succeeded = true;
        int32_t Rows = 0;  ///< data lines kept
    };

    ConfigManager();
    ~ConfigManager() override;

    /// The configuration text shipped with the game; set with the scene.
    std::string DefaultConfigTextAsset;

    /// The holder that the last text was read into. Never null after the
    /// first read; replaced by every read and after every adoption.
    Config* PendingConfig() const { return pending.get(); }

    /// Reads the best local text (LastSuccessfulConfigText) and adopts it when
    /// it read and is newer, storing it as the stored copy. A stored copy that
    /// no longer reads gives way to the shipped text.
    void ImportLocalConfig();
    /// The stored copy when there is one and its version is at least the
    /// shipped text's, else the shipped text.
    std::string LastSuccessfulConfigText() const;
    /// The stored copy's text; empty when there is none.
    std::string StoredConfigText() const;
    bool HasStoredConfigText() const;
    /// Deletes the stored copy, if any (a developer action).
    void ClearStoredConfigData();

    /// Downloads the remote text (ConfigUrlDev in a developer build, else
    /// ConfigUrl) and hands the body to OnConfigDownloaded.
    void RequestRemoteConfig();
    /// Downloads from ConfigUrl even in a developer build (a developer action).
    void RequestProductionConfig();
    /// Handles a downloaded text: reads it, records the download time, and
    /// stores and adopts it when it is newer.
    void OnConfigDownloaded(const std::string& configText);

    /// Reads `configText` into a new pending holder. False when a sheet failed
    /// (the sheets after it are not read) or a sheet has no line break.
    bool ParseConfigTextToPendingConfig(std::string_view configText);
    /// The pending version is above the game's (at least the game's in a
    /// developer build).
    bool PendingConfigIsNewer() const;
    /// Adopts the pending holder, or, when it asks for a newer app than this
    /// one, stops the game behind the upgrade notice.
    void CopyPendingConfigToGameConfig();

    /// Seconds until the configuration counts as stale, 0 when it is.
    float TimeUntilStale() const;
    /// Always in a developer build, else when TimeUntilStale() is 0.
    bool IsConfigStale() const;

    /// Set once a configuration asked for a newer app than this one: the game
    /// is stopped (time scale 0) until the player upgrades.
    bool IsUpgradeRequired() const { return upgradeRequired; }
    /// Called (main thread) when that happens, with the notice's text and the
    /// store page (Config.AndroidAppUrl); the upgrade dialog's Show.
    std::function<void(const std::string& message, const std::string& url)> onUpgradeRequired;

    /// Downloads started and not yet handled.
    int PendingDownloads() const { return pendingDownloads; }

    /// The sheets of the last text read, in text order.
    const std::vector<SheetResult>& LastReadSheets() const { return lastReadSheets; }

    /// The fast version of a text: its first run of decimal digits. Logs an
    /// error and answers 0 when there is none or it does not fit an int.
    static int32_t FastConfigVersion(std::string_view configText);
    /// Whether an app of version `appVersion` (a decimal such as "1.25"; only
    /// the leading number of "1.2.3" counts) may run a configuration that asks
    /// for `minimumVersion`. An unreadable app version is let through.
    static bool AppVersionAllows(std::string_view appVersion, float minimumVersion);

protected:
    void ColdBoot() override;

private:
    void RequestConfigFrom(const std::string& url);
    // A finished download: a whole answer or the reason it failed.
    void OnConfigResponse(const std::string& url, int status, bool completed,
                          const std::string& body, const std::string& etag,
                          const std::string& error);
    void StoreConfigText(const std::string& configText);
    // Makes the pending holder the game's configuration, keeping it alive.
    void AdoptPendingConfig();

    std::unique_ptr<Config> pending;
    // Every holder that has been Game.Config, kept for the process: other
    // parts may still hold references into their lists.
    std::vector<std::unique_ptr<Config>> holders;
    std::vector<SheetResult> lastReadSheets;
    bool upgradeRequired = false;
    int pendingDownloads = 0;
};

}  // namespace game
