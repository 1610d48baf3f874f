/*
 * Reports attribution milestones as records sent through AnalyticsManager. Cold boot decides
 * whether the service counts as started, subscribes the checks to game events and builds the map
 * from name to token. From then on a game event runs its check, which compares a player counter
 * with fixed milestones and forms a name such as prestige_1; TrackCustomEvent looks up the token
 * and sends it. A milestone therefore needs both its number here and a token line in the locale
 * data.
 */
#include "game/analytics/attribution_manager.h"

#include <algorithm>
#include <array>

#include "engine/log.h"
#include "game/analytics/analytics_manager.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/locale/locale_manager.h"
#include "game/persistence/game_state_data.h"

namespace game {
namespace {

template <size_t N>
bool IsOneOf(int32_t value, const std::array<int32_t, N>& list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void AttributionManager::ColdBoot() {
    const bool developer = game != nullptr && game->IsDeveloperBuild();
    // Set before the start record below, which carries it.
    Environment = developer ? "sandbox" : "production";
    // The app token is a key of the service: it configures it and is never
    // written anywhere (the record says only that the service started).
    started = game != nullptr && !game->Keys.AttributionAppToken.empty();
    if (!started) engine::Log::Warning("Attribution: no app token in this build, not started");
    if (started && game->AnalyticsManager != nullptr)
        game->AnalyticsManager->SendRecord("attribution", "start", {{"environment", Environment}});
    // The checks are subscribed even when the service did not start; TrackCustomEvent then stops
    // them before anything is sent.
    if (game != nullptr && game->EventManager != nullptr) {
        EventManager& events = *game->EventManager;
        events.onPlayerPrestiged.Subscribe(this, &AttributionManager::CheckOnPrestige);
        events.onObjectUnlocked.Subscribe(this, &AttributionManager::CheckOnObjectUnlocked);
        events.onVideoAdRewarded.Subscribe(this, &AttributionManager::CheckOnVideoAdRewarded);
        events.onConfigUpdated.Subscribe(this, &AttributionManager::UpdateKeyMap);
    }
    // The first build of the map; later ones come from onConfigUpdated.
    UpdateKeyMap();
}

void AttributionManager::UpdateKeyMap() {
    // Cleared before the early returns, so tokens dropped from the configuration do not linger.
    // Without a locale entry the map stays empty and every milestone ends in a warning.
    AttributionEventCodes.clear();
    if (game == nullptr || game->LocaleManager == nullptr) return;
    auto element = game->LocaleManager->GetLocaleElement(kEventTokensLocaleId, std::nullopt);
    if (!element) return;
    for (const std::string& line : element->Texts) {
        // Splits at the first colon, so "prestige_1:ab:cd" gives the token "ab:cd". Lines such as
        // ":ab" or "prestige_1:" are skipped, nothing is trimmed, and of two lines with the same
        // name the later wins.
        size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 == line.size()) {
            engine::Log::Warning("Attribution: skipping a token line without name:token: '" + line +
                                 "'");
            continue;
        }
        std::string name = line.substr(0, colon);
        std::string token = line.substr(colon + 1);
        AttributionEventCodes[name] = token;
        if (Verbose) engine::Log::Info("Attribution event " + name + " = " + token);
    }
}

void AttributionManager::TrackCustomEvent(const std::string& eventName) {
    auto found = AttributionEventCodes.find(eventName);
    if (eventName.empty() || found == AttributionEventCodes.end()) {
        engine::Log::Warning("Attribution: no token for the event '" + eventName +
                             "', nothing sent");
        return;
    }
    // `started` becomes true only when cold boot found a game, which is why `game` is used here
    // without its own null check.
    if (!started || game->AnalyticsManager == nullptr) return;
    if (Verbose) engine::Log::Info("Attribution event: " + eventName);
    game->AnalyticsManager->SendRecord("attribution", eventName, {{"token", found->second}});
}

void AttributionManager::AttributionChangedCallback(const Attribution& a) {
    if (!Verbose) return;
    engine::Log::Info("Attribution changed");
    // Points at the strings in `a` instead of copying them; the table lives no longer than this
    // call.
    const std::pair<const char*, const std::string*> fields[] = {
        {"tracker name", &a.trackerName}, {"tracker token", &a.trackerToken},
        {"network", &a.network},          {"campaign", &a.campaign},
        {"ad group", &a.adgroup},         {"creative", &a.creative},
        {"click label", &a.clickLabel},   {"advertising id", &a.adid}};
    for (const auto& [label, value] : fields)
        if (!value->empty()) engine::Log::Info(std::string("  ") + label + ": " + *value);
}

void AttributionManager::RequestTrackingAuthorization(const std::function<void(int)>& done) {
    // Calling an empty std::function would throw, so a caller may pass none.
    if (done) done(0);
}

void AttributionManager::CheckOnVideoAdRewarded() {
    static constexpr std::array<int32_t, 9> kCounts = {1, 5, 10, 25, 50, 100, 250, 500, 1000};
    if (game == nullptr || game->PlayerData == nullptr) return;
    int32_t views = game->PlayerData->Stats.AdsViewed;
    // The count must equal a milestone, not just have passed it: 10 views send "ad_view_10", and
    // 11 send nothing.
    if (IsOneOf(views, kCounts)) TrackCustomEvent("ad_view_" + std::to_string(views));
}

void AttributionManager::CheckOnPrestige() {
    if (game == nullptr || game->PlayerData == nullptr) return;
    int32_t count = game->PlayerData->PrestigeCount;
    if (count == 1 || count == 2) TrackCustomEvent("prestige_" + std::to_string(count));
}

void AttributionManager::CheckOnObjectUnlocked() {
    static constexpr std::array<int32_t, 4> kIds = {5, 10, 15, 25};
    if (game == nullptr || game->PlayerData == nullptr) return;
    int32_t id = game->PlayerData->HighestEverObjectIdUnlocked;
    // Works on the highest object ever unlocked, not the one just unlocked, so the name follows
    // the player's record: 15 gives "unlock_object_15".
    if (IsOneOf(id, kIds)) TrackCustomEvent("unlock_object_" + std::to_string(id));
}

}  // namespace game
