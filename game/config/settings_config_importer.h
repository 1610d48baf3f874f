#pragma once
// The importer of the "Settings" sheet: one row per setting of Config, with
// the columns Name, Type and Value. Each row sets the holder's field named
// Name, read as Type says, exactly as a sheet cell of that type would be.

#include "game/config/config.h"
#include "game/config/config_importer.h"

namespace game {

class SettingsConfigImporter : public ConfigImporter<SettingConfig> {
public:
    /// Sets the settings fields of `holder`, which must outlive the importer.
    SettingsConfigImporter(game::Game* game, Config& holder);

    void ParseContent(SettingConfig& target, std::string_view fieldName, std::string_view dataType,
                      std::string_view dataValue) override;
    void ProcessRow(SettingConfig& row) override;

protected:
    bool ImportSucceeded() const override;

private:
    Config& holder;
    // Reads each setting into the holder; its failures fail this sheet.
    ConfigImporter<Config> holderImporter;
};

}  // namespace game
