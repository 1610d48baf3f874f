/*
 * Publishes the manager through Instance from cold boot until destruction, and answers text
 * requests with the caller's default text.
 */
#include "game/core/locale_manager.h"

namespace game {

LocaleManager* LocaleManager::Instance = nullptr;

void LocaleManager::ColdBoot() { Instance = this; }

void LocaleManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::string LocaleManager::GetString(const std::string& id, const std::string& defaultText) const {
    return defaultText;
}

}  // namespace game
