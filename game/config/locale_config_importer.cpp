/*
 * Takes the English column out of the usual cell reading and stores it unchanged as the row's
 * text. The language is looked up again for each such cell, so the player data must be there
 * before an import with a game starts.
 */
#include "game/config/locale_config_importer.h"

#include "game/core/game.h"
#include "game/persistence/game_state_data.h"

namespace game {

LocaleConfigImporter::LocaleConfigImporter(game::Game* game, std::vector<LocaleConfig>& targetList)
    : ConfigImporter<LocaleConfig>(game, targetList) {}

void LocaleConfigImporter::ParseContent(LocaleConfig& target, std::string_view fieldName,
                                        std::string_view dataType, std::string_view dataValue) {
    if (fieldName != EnglishColumn) {
        ConfigImporter<LocaleConfig>::ParseContent(target, fieldName, dataType, dataValue);
        return;
    }
    // An importer without a game (tools, tests) reads the English texts.
    const bool english = Game == nullptr || Game->PlayerData->CurrentLanguage == LocaleLanguage::EN;
    // In another language the cell is skipped without a failure.
    if (english) target.Text = std::string(dataValue);
}

}  // namespace game
