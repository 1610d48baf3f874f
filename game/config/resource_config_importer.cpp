/*
 * Empties the holder's resource map on construction, then moves each finished row into it by type.
 */
#include "game/config/resource_config_importer.h"

namespace game {

ResourceConfigImporter::ResourceConfigImporter(game::Game* game, Config& holder)
    : ConfigImporter<ResourcesConfig>(game), resources(holder.ResourcesConfigDict) {
    resources = {};
}

void ResourceConfigImporter::ProcessRow(ResourcesConfig& row) {
    const ResourceType type = row.ResourceType;
    // The type was copied beforehand because the row is moved from here. On a duplicate the
    // earlier row stays.
    if (!resources.emplace(type, std::move(row)).second) {
        currentHeader = "ResourceType";
        ImportFail("ResourceType", EnumName(type), " Duplicate ResourceType: " + EnumName(type));
    }
}

}  // namespace game
