/*
 * Turns the configuration's rows into a map from text id to LocaleElement and answers lookups from
 * it. ColdBoot builds the map and subscribes the same builder to configuration updates. The
 * lookups differ in what an unknown id gives: GetString and GetLocaleElement warn and fall back on
 * the default, while GetContext quietly returns Null.
 */
#include "game/locale/locale_manager.h"

#include "engine/log.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"

namespace game {

LocaleManager* LocaleManager::Instance = nullptr;

void LocaleManager::ColdBoot() {
    Instance = this;
    BuildLocaleDictionary();
    if (game != nullptr && game->EventManager != nullptr)
        game->EventManager->onConfigUpdated.Subscribe(this, &LocaleManager::BuildLocaleDictionary);
}

void LocaleManager::OnDestroy() {
    // Clears the pointer only if it is still this manager's, so one that has since taken its place
    // stays registered.
    if (Instance == this) Instance = nullptr;
}

void LocaleManager::BuildLocaleDictionary() {
    // Without this an update would append every text a second time. With no configuration the map
    // stays empty.
    localeDict.clear();
    if (game == nullptr || game->Config == nullptr) return;
    for (const LocaleConfig& row : game->Config->LocaleConfigList) {
        // Rows with the same id merge: the first sets speaker, observer and trigger, and later
        // ones only add their text, in row order. Three rows of one id make one element with three
        // Texts.
        auto [it, added] = localeDict.try_emplace(row.Id);
        if (added) {
            it->second.Speaker = row.Speaker;
            it->second.Observer = row.Observer;
            it->second.NextTrigger = row.NextTrigger;
        }
        it->second.Texts.push_back(row.Text);
    }
}

void LocaleManager::WarnMissing(const std::string& id) const {
    if (Verbose) engine::Log::Warning("Missing locale string with id: " + id);
}

bool LocaleManager::StringExists(const std::string& id) const {
    return localeDict.count(id) != 0;
}

std::string LocaleManager::GetString(const std::string& id, const std::string& defaultText) const {
    auto it = localeDict.find(id);
    // A known id with an empty text returns that empty text, not the default.
    if (it != localeDict.end()) return it->second.Text();
    WarnMissing(id);
    return defaultText;
}

std::optional<LocaleElement> LocaleManager::GetLocaleElement(
    const std::string& id, const std::optional<std::string>& defaultText) const {
    auto it = localeDict.find(id);
    // Returned as a copy, so it stays valid after the map is rebuilt.
    if (it != localeDict.end()) return it->second;
    WarnMissing(id);
    if (!defaultText) return std::nullopt;
    LocaleElement element;
    element.Texts.push_back(*defaultText);
    return element;
}

LocaleContext LocaleManager::GetContext(const std::string& id) const {
    auto it = localeDict.find(id);
    return it == localeDict.end() ? LocaleContext::Null : it->second.Speaker;
}

}  // namespace game
