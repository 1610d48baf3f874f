/*
 * Picks the configuration text the game runs with and swaps it in while the game runs. At boot the
 * stored or shipped text is read into `pending`; if its version passes the comparison, the holder
 * moves into `holders` and becomes game->Config. A remote download then goes through the same
 * read, compare, store and adopt steps. ColdBoot puts an empty Config in place first, because
 * versions are compared against game->Config and the download address is taken from it. Each read
 * leaves its outcome in `pending` and `lastReadSheets`, which the response handling inspects
 * afterwards.
 */
#include "game/config/config_manager.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/time.h"
#include "game/cloud/networking_manager.h"
#include "game/config/config.h"
#include "game/config/config_cell_reader.h"
#include "game/config/config_sheets.h"
#include "game/config/config_text.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/numbers/number_text.h"
#include "game/persistence/game_state_data.h"
#include "game/time/time_manager.h"
#include "platform/settings_store.h"

namespace game {
namespace {

// A sheet name may be a whole garbled download; logs show only its start.
std::string Excerpt(std::string_view text) {
    constexpr size_t kMax = 80;
    if (text.size() <= kMax) return std::string(text);
    return std::string(text.substr(0, kMax)) + "...";
}

}  // namespace

// Defined here, like the destructor, because the header only forward-declares Config and
// unique_ptr needs the complete type to delete it.
ConfigManager::ConfigManager() : pending(std::make_unique<Config>()) {}
ConfigManager::~ConfigManager() = default;

void ConfigManager::ColdBoot() {
    holders.push_back(std::make_unique<Config>());
    game->Config = holders.back().get();
    ImportLocalConfig();

    // The first check always downloads; later downloads come only from the
    // developer options. The player's record is not loaded yet, so the time
    // logged here counts from a download time of 0.
    RequestRemoteConfig();
    if (Verbose)
        engine::Log::Info(FormatGeneral(TimeUntilStale()) +
                          " seconds until config is stale again.");
}

// Looks at the raw text without reading any sheet, so two texts can be compared before either is
// imported. The fallback of 0 makes a stored copy without a usable number lose to, say, a shipped
// version 12.
int32_t ConfigManager::FastConfigVersion(std::string_view configText) {
    std::optional<int32_t> version = FirstNumberInText(configText);
    if (version) return *version;
    engine::Log::Error("Failed to extract version number, config may be corrupt!");
    return 0;
}

bool ConfigManager::AppVersionAllows(std::string_view appVersion, float minimumVersion) {
    // "1.2.3" cannot be read as one decimal; its leading "1.2" decides.
    auto digitsFrom = [&](size_t i) {
        while (i < appVersion.size() && appVersion[i] >= '0' && appVersion[i] <= '9') ++i;
        return i;
    };
    // For "1.2.3" the first scan stops at index 1 and the second at index 3, which leaves "1.2".
    // For "7" there is no dot and the whole text is kept.
    size_t end = digitsFrom(0);
    if (end < appVersion.size() && appVersion[end] == '.') end = digitsFrom(end + 1);
    std::optional<float> app = ReadFloatCell(appVersion.substr(0, end));
    if (!app) return true;
    // Both sides as float: "1.1" must pass a minimum of 1.1 read from a sheet.
    return *app >= minimumVersion;
}

bool ConfigManager::HasStoredConfigText() const {
    return engine::Application::Settings().HasKey(ConfigDataStoreKey);
}

std::string ConfigManager::StoredConfigText() const {
    return engine::Application::Settings().GetString(ConfigDataStoreKey, "");
}

void ConfigManager::ClearStoredConfigData() {
    platform::SettingsStore& settings = engine::Application::Settings();
    // Without the text the validator would keep the server from sending it.
    const bool validator = settings.HasKey(ConfigEtagStoreKey);
    if (validator) {
        settings.DeleteKey(ConfigEtagStoreKey);
        settings.DeleteKey(ConfigEtagUrlStoreKey);
    }
    // Uses the flag taken earlier, since the validator key is already gone by now; a validator
    // left without a text still needs the Save below.
    if (!HasStoredConfigText() && !validator) return;
    settings.DeleteKey(ConfigDataStoreKey);
    settings.Save();
}

void ConfigManager::StoreConfigText(const std::string& configText) {
    platform::SettingsStore& settings = engine::Application::Settings();
    settings.SetString(ConfigDataStoreKey, configText);
    if (!settings.Save()) engine::Log::Warning("Could not write the config to the settings store.");
}

std::string ConfigManager::LastSuccessfulConfigText() const {
    if (!HasStoredConfigText()) return DefaultConfigTextAsset;
    std::string stored = StoredConfigText();
    const int32_t storedVersion = FastConfigVersion(stored);
    const int32_t shippedVersion = FastConfigVersion(DefaultConfigTextAsset);
    // A tie goes to the stored copy. With 14 stored and 12 shipped the stored text wins; once an
    // app update ships 15, the shipped one does.
    if (storedVersion >= shippedVersion) {
        if (Verbose)
            engine::Log::Info("Using stored config version " + std::to_string(storedVersion) +
                              " (shipped version " + std::to_string(shippedVersion) + ")");
        return stored;
    }
    if (Verbose)
        engine::Log::Info("Using shipped config version " + std::to_string(shippedVersion) +
                          " (stored version " + std::to_string(storedVersion) + ")");
    return DefaultConfigTextAsset;
}

void ConfigManager::ImportLocalConfig() {
    std::string text = LastSuccessfulConfigText();
    bool read = ParseConfigTextToPendingConfig(text);
    // Comparing the texts avoids a second, equally failing read when the shipped text was the one
    // just tried.
    if (!read && text != DefaultConfigTextAsset) {
        // A stored copy this app can no longer read (its sheets changed with an
        // update) must not leave the game without any configuration.
        engine::Log::Warning("The stored config could not be read; using the shipped config.");
        text = DefaultConfigTextAsset;
        read = ParseConfigTextToPendingConfig(text);
    }
    if (!read || !PendingConfigIsNewer()) return;
    StoreConfigText(text);
    CopyPendingConfigToGameConfig();
}

bool ConfigManager::ParseConfigTextToPendingConfig(std::string_view configText) {
    // A fresh holder keeps values of an earlier or half-read text out of this one. It also deletes
    // the previous pending Config, so pointers obtained from PendingConfig() end here.
    pending = std::make_unique<Config>();
    lastReadSheets.clear();
    for (const ConfigTextPiece& piece : SplitConfigText(configText)) {
        SheetResult result;
        result.Name = std::string(piece.Name);
        if (!piece.HasLineBreak) {
            engine::Log::Warning("Config sheet without a line break: " + Excerpt(piece.Name));
            result.Succeeded = false;
            lastReadSheets.push_back(std::move(result));
            return false;
        }
        const ConfigSheet* sheet = FindConfigSheet(piece.Name);
        // An unknown sheet is recorded with Handled false but Succeeded still true, so a text with
        // extra sheets remains usable.
        if (sheet == nullptr) {
            engine::Log::Warning("Unhandled sheet name: " + Excerpt(piece.Name));
            lastReadSheets.push_back(std::move(result));
            continue;
        }
        result.Handled = true;
        result.Succeeded = sheet->Import(game, *pending, piece.Table, &result.Rows);
        lastReadSheets.push_back(std::move(result));
        // `result` has been moved from, so the outcome is taken from the list. Stopping here makes
        // the failed sheet the last entry, which OnConfigResponse relies on when it checks back().
        if (!lastReadSheets.back().Succeeded) return false;
    }
    return true;
}

// With version 7 in use, another text of version 7 passes only in a developer build; version 8
// passes in both.
bool ConfigManager::PendingConfigIsNewer() const {
    if (game->IsDeveloperBuild()) return pending->ConfigVersion >= game->Config->ConfigVersion;
    return pending->ConfigVersion > game->Config->ConfigVersion;
}

void ConfigManager::AdoptPendingConfig() {
    // When the vector grows only the unique_ptrs move, not the Configs they own, so game->Config
    // and older references stay valid. The new empty holder below keeps `pending` from being null
    // after the move.
    holders.push_back(std::move(pending));
    game->Config = holders.back().get();
    pending = std::make_unique<Config>();
}

void ConfigManager::CopyPendingConfigToGameConfig() {
    // Every build but the iPhone's goes by the Android minimum, the desktop's too.
    const bool iphone = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
    const float minimum = iphone ? pending->MinClientVersionIOS : pending->MinClientVersionAndroid;
    const std::string& appVersion = engine::Application::version();
    if (Verbose)
        engine::Log::Info("Minimum client version " + FormatGeneral(minimum) + ", app version " +
                          appVersion);

    if (AppVersionAllows(appVersion, minimum)) {
        if (Verbose) engine::Log::Info("Updated Game Config");
        AdoptPendingConfig();
        if (Verbose)
            engine::Log::Info("Config version " + std::to_string(game->Config->ConfigVersion) +
                              " in use");
        // Raised after game->Config has been switched, so listeners read the new values. The
        // upgrade branch below does not raise it.
        game->EventManager->onConfigUpdated.Raise();
        return;
    }

    engine::Log::Warning("App version " + appVersion + " is below the minimum version " +
                         FormatGeneral(minimum) + " of this config; the app must be upgraded.");
    ParseConfigTextToPendingConfig(LastSuccessfulConfigText());
    AdoptPendingConfig();
    engine::Time::SetTimeScale(0);
    upgradeRequired = true;
    if (onUpgradeRequired) onUpgradeRequired(UpgradeMessage, game->Config->AndroidAppUrl);
}

void ConfigManager::RequestRemoteConfig() {
    RequestConfigFrom(game->IsDeveloperBuild() ? game->Config->ConfigUrlDev
                                               : game->Config->ConfigUrl);
}

void ConfigManager::RequestProductionConfig() {
    RequestConfigFrom(game->Config->ConfigUrl);
}

void ConfigManager::RequestConfigFrom(const std::string& url) {
    if (Verbose) engine::Log::Info("Requesting remote config from " + url);
    NetworkingManager* net = game->NetworkingManager;
    if (net == nullptr || !net->HasHttp()) {
        if (Verbose) engine::Log::Info("No network client: the remote config is not requested.");
        return;
    }
    if (url.empty()) {
        engine::Log::Warning("The config names no remote address; it is not downloaded.");
        return;
    }
    platform::HttpRequest request;
    request.url = url;
    platform::SettingsStore& settings = engine::Application::Settings();
    const std::string etag = settings.GetString(ConfigEtagStoreKey, "");
    // The validator goes only to the address it came from. After a switch from ConfigUrlDev to
    // ConfigUrl it would describe the other address's text.
    if (!etag.empty() && settings.GetString(ConfigEtagUrlStoreKey, "") == url)
        request.headers.emplace_back("If-None-Match", etag);
    // Counted before Get, so the callback's decrement has its match even if it runs at once. The
    // lambda keeps its own copy of `url`, because the parameter is a reference that need not last
    // until the answer.
    ++pendingDownloads;
    net->Get(std::move(request), [this, url](const platform::HttpResponse& response) {
        --pendingDownloads;
        OnConfigResponse(url, response.status, response.completed, response.body, response.etag,
                         response.error);
    });
}

void ConfigManager::OnConfigResponse(const std::string& url, int status, bool completed,
                                     const std::string& body, const std::string& etag,
                                     const std::string& error) {
    const std::string keeping =
        "; keeping config version " + std::to_string(game->Config->ConfigVersion) + ".";
    if (!completed) {
        // A text cut short can read as a smaller, valid one: it is never read.
        engine::Log::Warning("Remote config download from " + url + " failed (" + error + ")" +
                             keeping);
        return;
    }
    if (status == 304) {
        if (Verbose) engine::Log::Info("Remote config unchanged since the last download.");
        // An unchanged text counts as a fresh download: the staleness countdown restarts although
        // nothing is read.
        game->PlayerData->LastConfigDownloadTime = game->TimeManager->TrustedGameTimestamp();
        return;
    }
    if (status != 200) {
        engine::Log::Warning("Remote config download from " + url + " answered HTTP " +
                             std::to_string(status) + keeping);
        return;
    }
    // OnConfigDownloaded returns nothing, but each adoption adds a holder, so a changed count
    // shows that one took place.
    const size_t adoptions = holders.size();
    OnConfigDownloaded(body);
    // Reading stops at the first failure, so the last entry speaks for the whole text. An empty
    // list means that no sheet was found, which is left to the version checks below.
    const bool read = lastReadSheets.empty() || lastReadSheets.back().Succeeded;
    if (!read) {
        engine::Log::Warning("The remote config from " + url + " (" + std::to_string(body.size()) +
                             " bytes) did not read" + keeping);
        return;
    }
    // The server answers 304 to this text from now on, until it changes.
    platform::SettingsStore& settings = engine::Application::Settings();
    if (!etag.empty()) {
        settings.SetString(ConfigEtagStoreKey, etag);
        settings.SetString(ConfigEtagUrlStoreKey, url);
        settings.Save();
    }
    // After an adoption `pending` is a new empty Config, whose version would say nothing about the
    // downloaded text.
    if (holders.size() != adoptions) return;
    const int32_t remote = pending->ConfigVersion;
    if (remote == 0)
        engine::Log::Warning("The remote config from " + url + " holds no configuration" + keeping);
    else if (remote < game->Config->ConfigVersion)
        engine::Log::Warning("The remote config from " + url + " is version " +
                             std::to_string(remote) + ", older than the one in use" + keeping);
    else if (Verbose)
        engine::Log::Info("The remote config is not newer than version " +
                          std::to_string(game->Config->ConfigVersion) + ".");
}

void ConfigManager::OnConfigDownloaded(const std::string& configText) {
    if (Verbose) engine::Log::Info("Remote Config Downloaded Successfully");
    if (!ParseConfigTextToPendingConfig(configText)) return;
    // Set before the version check, so a text that reads but is not newer also restarts the
    // countdown; one that fails to read leaves the old time.
    game->PlayerData->LastConfigDownloadTime = game->TimeManager->TrustedGameTimestamp();
    if (!PendingConfigIsNewer()) return;
    StoreConfigText(configText);
    CopyPendingConfigToGameConfig();
}

// With a timeout of 3600 and a download at 10000, the time 12000 gives 3600 - 2000 = 1600. At
// 14000 the sum is -400 and is clamped to exactly 0, which IsConfigStale can therefore test with
// ==.
float ConfigManager::TimeUntilStale() const {
    const double remaining =
        game->Config->ConfigUpdateTimeout +
        (game->PlayerData->LastConfigDownloadTime - game->TimeManager->TrustedGameTimestamp());
    return remaining > 0 ? static_cast<float>(remaining) : 0.0f;
}

bool ConfigManager::IsConfigStale() const {
    return game->IsDeveloperBuild() || TimeUntilStale() == 0;
}

}  // namespace game
