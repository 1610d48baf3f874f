#pragma once
// The importer of the "Resources" sheet: one row per resource type, kept in
// the holder's map under the row's ResourceType.

#include "game/config/config.h"
#include "game/config/config_importer.h"

namespace game {

class ResourceConfigImporter : public ConfigImporter<ResourcesConfig> {
public:
    /// Puts a new empty map into `holder`, which must outlive the importer.
    ResourceConfigImporter(game::Game* game, Config& holder);

    /// Adds the row under its ResourceType; a second row for the same type
    /// fails the import.
    void ProcessRow(ResourcesConfig& row) override;

private:
    std::map<ResourceType, ResourcesConfig>& resources;
};

}  // namespace game
