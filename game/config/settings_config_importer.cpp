#include "game/config/settings_config_importer.h"

#include "engine/log.h"
#include "game/config/config_text.h"

namespace game {

SettingsConfigImporter::SettingsConfigImporter(game::Game* game, Config& configHolder)
    : ConfigImporter<SettingConfig>(game), holder(configHolder), holderImporter(game) {}

void SettingsConfigImporter::ParseContent(SettingConfig& target, std::string_view fieldName,
                                          std::string_view dataType, std::string_view dataValue) {
    const std::string value(TrimConfigText(dataValue));
    if (fieldName == "Name") {
        target.Name = value;
    } else if (fieldName == "Type") {
        target.Type = value;
    } else if (fieldName == "Value") {
        target.Value = value;
    } else if (IsVerbose()) {
        engine::Log::Info("Unhandled SettingConfig Header: " + std::string(fieldName) +
                          " Content: " + std::string(dataValue));
    }
}

void SettingsConfigImporter::ProcessRow(SettingConfig& row) {
    // The failure line of a bad setting names the setting and this sheet's row.
    holderImporter.currentHeader = row.Name;
    holderImporter.rowNumber = rowNumber;
    holderImporter.ParseContent(holder, row.Name, row.Type, row.Value);
}

bool SettingsConfigImporter::ImportSucceeded() const {
    // This sheet's own cells never fail; its settings do, in the holder
    // importer, which keeps reading so that every bad setting is logged.
    return importSuccess && holderImporter.importSuccess;
}

}  // namespace game
