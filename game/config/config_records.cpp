/*
 * Finds the name of object 7 as locale text "object-7", empty without a LocaleManager instance.
 */
#include "game/config/config_records.h"

#include "game/locale/locale_manager.h"

namespace game {

std::string ObjectConfig::Name() const {
    if (LocaleManager::Instance == nullptr) return "";
    return LocaleManager::Instance->GetString("object-" + std::to_string(Id), "");
}

}  // namespace game
