#pragma once
// The importer of the "Locale" sheet: the column "EN" holds the English text
// of each row; the other columns are read as usual.

#include "game/config/config_importer.h"
#include "game/config/config_records.h"

namespace game {

class LocaleConfigImporter : public ConfigImporter<LocaleConfig> {
public:
    /// The column holding the English texts.
    static constexpr std::string_view EnglishColumn = "EN";

    /// Appends to a fresh `targetList` (the holder's LocaleConfigList).
    LocaleConfigImporter(game::Game* game, std::vector<LocaleConfig>& targetList);

    /// "EN" goes to Text, empty allowed, while the player's language is EN;
    /// every other column to the base.
    void ParseContent(LocaleConfig& target, std::string_view fieldName, std::string_view dataType,
                      std::string_view dataValue) override;
};

}  // namespace game
