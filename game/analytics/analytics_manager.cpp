/*
 * Turns game events into JSON records and hands them to the sink. LogEvent refreshes the user
 * properties from the game's state, logs the event when Verbose, then calls SendRecord, which adds
 * an id, a time and the user id and submits the text. The user properties map is the shared state:
 * UpdateUserProperties and SetUserProperty write it, and SendRecord copies it into the record.
 * SendRecord refreshes nothing itself, so a caller that goes straight to it sends the snapshot
 * left by the last update.
 */
#include "game/analytics/analytics_manager.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/log.h"
#include "game/config/config.h"
#include "game/core/device_query.h"
#include "game/core/game.h"
#include "game/economy/income_tracker.h"
#include "game/files/uuid.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/review/privacy_manager.h"
#include "game/time/time_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/util/helpers.h"
#include "platform/analytics_sink.h"
#include "platform/device_clock.h"

namespace game {
namespace {

// Writes only the field that `kind` selects, so 3 stays a JSON number and a yes/no a JSON boolean.
nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    switch (value.kind) {
        case AnalyticsValue::Kind::Text:
            return value.text;
        case AnalyticsValue::Kind::Int:
            return value.integer;
        case AnalyticsValue::Kind::Number:
            // JSON has no infinity: log10 of no income is written as null.
            if (!std::isfinite(value.number)) return nullptr;
            return value.number;
        case AnalyticsValue::Kind::Bool:
            return value.flag;
    }
    return nullptr;
}

nlohmann::ordered_json ToJson(const AnalyticsProperties& properties) {
    // An explicit object, because a default-constructed value is null: with no properties the
    // record then says {}.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : properties) object[key] = ToJson(value);
    return object;
}

// ISO-8601 in UTC with milliseconds, from the device clock: when the event
// happened on this machine, which is what a reader of the file lines up
// with the game's log.
std::string IsoTime(double utcSeconds) {
    // Floor rather than truncation keeps the milliseconds from going negative before 1970: -0.25
    // gives second -1 and 750 ms, while 12.3456 gives second 12 and 345 ms.
    auto whole = static_cast<std::time_t>(std::floor(utcSeconds));
    int millis = static_cast<int>((utcSeconds - static_cast<double>(whole)) * 1000.0);
    // Holds the field to three digits should the product ever round up to 1000.
    if (millis > 999) millis = 999;
    std::tm tm{};
    gmtime_r(&whole, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return text;
}

// Each pair brings its own leading space, so the result can follow "Properties:" directly, as in "
// count: 3 muted: True".
std::string PropertiesText(const AnalyticsProperties& properties) {
    std::string s;
    for (const auto& [key, value] : properties) s += " " + key + ": " + value.Show();
    return s;
}

}  // namespace

void AnalyticsManager::ColdBoot() {
    // The key and the user id belong to a product-analytics service; the
    // desktop's sink needs neither, and the id is read at each event (the save
    // that holds it loads after this cold boot).
    if (Verbose && game != nullptr && game->IsDeveloperBuild())
        engine::Log::Info(std::string("Analytics: writing events ") +
                          (Sink != nullptr ? "to the event file" : "nowhere (no sink)"));
}

std::string AnalyticsManager::UserId() const {
    if (game == nullptr || game->PlayerData == nullptr) return "";
    return game->PlayerData->PlayerId;
}

// The value goes out with later records until the name is set again. A name that
// UpdateUserProperties also writes is overwritten at the next event.
void AnalyticsManager::SetUserProperty(const std::string& name, const AnalyticsValue& value) {
    userProperties[name] = value;
}

void AnalyticsManager::UpdateUserProperties() {
    // With no player data the earlier snapshot stays untouched, and LogEvent still sends its event
    // with it.
    if (game == nullptr || game->PlayerData == nullptr) return;
    const PlayerPropertiesData& p = *game->PlayerData;
    const PlayerStatsData& s = p.Stats;
    // Updated in place and not cleared, so names added through SetUserProperty survive the refresh
    // unless they are assigned below.
    AnalyticsProperties& u = userProperties;
    u["player_id"] = p.PlayerId;
    u["is_developer"] = game->IsDeveloperBuild();
    u["config_version"] = game->Config != nullptr ? game->Config->ConfigVersion : 0;
    u["sound_is_muted"] = p.SoundIsMuted;
    u["haptics_is_muted"] = p.HapticsIsMuted;
    u["highest_ever_object_unlocked"] = p.HighestEverObjectIdUnlocked;
    u["highest_current_object_unlocked"] = p.HighestCurrentObjectIdUnlocked;
    // The object count is narrowed to int32_t because AnalyticsValue has no constructor for
    // size_t, and converting one would be ambiguous. The gizmo count below is cast for the same
    // reason.
    int32_t highestCount = 0;
    if (game->MergeableObjectManager != nullptr)
        highestCount = static_cast<int32_t>(
            game->MergeableObjectManager
                ->GetMergeableObjectsInUniverse(p.HighestCurrentObjectIdUnlocked)
                .size());
    u["highest_current_object_count"] = highestCount;
    u["energy_balance"] = p.Energy;
    u["merge_coin_balance"] = p.MergeCoins;
    u["player_level"] = game->PlayerLevel();
    double income = game->IncomeTracker != nullptr
                        ? game->IncomeTracker->IdleIncomeTracker.MovingAverage()
                        : 0.0;
    u["income_rate"] = income;
    // An income of 1000 gives 3. Zero gives minus infinity and a negative income gives NaN; ToJson
    // writes both as null.
    u["income_rate_log10"] = std::log10(income);
    u["active_gizmos"] = game->GizmoManager != nullptr
                             ? static_cast<int32_t>(game->GizmoManager->AllGizmos.size())
                             : 0;
    double trusted = game->TimeManager != nullptr ? game->TimeManager->TrustedGameTimestamp() : 0;
    double sinceInstall = trusted - p.InstallTimestamp;
    u["seconds_since_install"] = sinceInstall;
    // 86400 seconds make a day, so 129600 seconds since the install are 1.5 days.
    u["days_since_install"] = sinceInstall / 86400.0;
    u["seconds_in_app"] = p.SecondsInApp;
    u["session_count"] = p.SessionCount;
    u["cold_boot_count"] = p.ColdBootCount;
    u["prestige_count"] = p.PrestigeCount;
    u["prestige_multiplier"] = p.PrestigeMultiplier;
    u["prestige_multiplier_log10"] = std::log10(p.PrestigeMultiplier);
    u["total_ad_views"] = s.AdsViewed;
    u["total_time_skipped"] =
        game->TimeManager != nullptr ? game->TimeManager->SkippedTimeSeconds : 0.0;
    u["install_date_iso"] = Helpers::FormatTimestampISO(p.InstallTimestamp);
    u["aspect_ratio"] = DeviceQuery::AspectRatio();
    u["objects_zapped"] = s.ObjectsZapped;
    u["objects_manually_glued"] = s.ObjectsManuallyGlued;
    u["banner_ads_clicked"] = s.BannerAdsClicked;
    u["banner_ads_left_application"] = s.BannerAdsLeftApplication;
    u["powers_activated"] = s.PowersActivated;
    u["ios_privacy_has_permission"] = PrivacyManager::HasPermission();
}

void AnalyticsManager::LogEvent(AnalyticsEvent event, const AnalyticsProperties& properties) {
    UpdateUserProperties();
    if (Verbose) {
        std::string line = "Analytics Event: " + EnumName(event);
        if (!properties.empty()) line += " Properties:" + PropertiesText(properties);
        engine::Log::Info(line);
    }
    SendRecord("event", AnalyticsEventName(event), properties);
}

void AnalyticsManager::LogEvent(const std::string& eventName,
                                const AnalyticsProperties& properties) {
    // A known name goes through the other overload, so both forms refresh, log and send alike. An
    // unknown one leaves the user properties as they were.
    if (auto event = AnalyticsEventFromName(eventName)) {
        LogEvent(*event, properties);
        return;
    }
    engine::Log::Warning("Not an analytics event, nothing sent: '" + eventName + "'");
}

void AnalyticsManager::SendRecord(const std::string& type, const std::string& name,
                                  const AnalyticsProperties& properties) {
    // Counted ahead of the sink check, so the total includes records made while Sink is null.
    ++recordsSent;
    if (Sink == nullptr) return;
    // The ordered type writes the fields in the order they are assigned here; the plain json type
    // would sort them by key.
    nlohmann::ordered_json record;
    // A random id per record: a reader (or a later upload) that sees one
    // twice knows it for a resend.
    record["event_id"] = GenerateUuid();
    record["time"] = IsoTime(engine::Application::DeviceClock().UtcNowSeconds());
    record["type"] = type;
    record["name"] = name;
    record["user_id"] = UserId();
    record["properties"] = ToJson(properties);
    record["user_properties"] = ToJson(userProperties);
    // Indent -1 keeps the record on a single line. The replace handler turns invalid UTF-8 in a
    // text into U+FFFD, where the default handler would throw and the record would not be
    // submitted.
    Sink->Submit(record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace game
