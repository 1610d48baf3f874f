#pragma once

#include <string>

#include "game/core/base_manager.h"

namespace game {

/// Texts by text id, from the Locale sheet.
class LocaleManager : public BaseManager {
public:
    static LocaleManager* Instance;

    /// The text of `id`, or `defaultText` when the id is unknown.
    std::string GetString(const std::string& id, const std::string& defaultText = "") const;

    void OnDestroy() override;

protected:
    void ColdBoot() override;
};

}  // namespace game
