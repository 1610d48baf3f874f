#pragma once
// Texts by text id, from the configuration's Locale sheet; rebuilt after
// every configuration update.

#include <optional>
#include <string>
#include <unordered_map>

#include "game/core/base_manager.h"
#include "game/locale/locale_element.h"

namespace game {

class LocaleManager : public BaseManager {
public:
    /// Set at the cold boot; cleared when the manager is destroyed.
    static LocaleManager* Instance;

    bool StringExists(const std::string& id) const;
    /// GetString(id, "").
    std::string GetString(const std::string& id) const { return GetString(id, ""); }
    /// The element's first text, or `defaultText` for an unknown id (with the
    /// warning "Missing locale string with id: " + id when verbose).
    std::string GetString(const std::string& id, const std::string& defaultText) const;
    /// The element; for an unknown id (same warning) one with Null contexts
    /// and trigger holding `defaultText`, or none without a default.
    std::optional<LocaleElement> GetLocaleElement(
        const std::string& id, const std::optional<std::string>& defaultText) const;
    /// The element's speaker; Null for an unknown id.
    LocaleContext GetContext(const std::string& id) const;

    void OnDestroy() override;

protected:
    void ColdBoot() override;

private:
    void BuildLocaleDictionary();
    void WarnMissing(const std::string& id) const;

    std::unordered_map<std::string, LocaleElement> localeDict;
};

}  // namespace game
