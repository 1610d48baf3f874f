/*
 * Maps each sheet name to a function that builds the matching importer on the stack, runs it once
 * over the table and leaves the rows in the holder. Plain sheets share one template that needs
 * just the target list, while Settings, Resources and Locale have functions of their own because
 * they use special importers. A caller looks up an entry by name or walks the whole table, then
 * calls its Import.
 */
#include "game/config/config_sheets.h"

#include <array>

#include "game/config/config.h"
#include "game/config/config_importer.h"
#include "game/config/locale_config_importer.h"
#include "game/config/resource_config_importer.h"
#include "game/config/settings_config_importer.h"

namespace game {
namespace {

// The import must run before the row count is read from the same importer. The count is written on
// failure too; `rows` may be null.
bool Run(ConfigImporterBase& importer, std::string_view table, int32_t* rows) {
    const bool ok = importer.ImportTabData(table);
    if (rows != nullptr) *rows = importer.RowsImported();
    return ok;
}

// A sheet whose rows go to one list of the holder.
template <auto List>
bool ImportList(Game* game, Config& holder, std::string_view table, int32_t* rows) {
    using T = typename std::remove_reference_t<decltype(holder.*List)>::value_type;
    ConfigImporter<T> importer(game, holder.*List);
    return Run(importer, table, rows);
}

bool ImportSettings(Game* game, Config& holder, std::string_view table, int32_t* rows) {
    SettingsConfigImporter importer(game, holder);
    return Run(importer, table, rows);
}

bool ImportResources(Game* game, Config& holder, std::string_view table, int32_t* rows) {
    ResourceConfigImporter importer(game, holder);
    return Run(importer, table, rows);
}

bool ImportLocale(Game* game, Config& holder, std::string_view table, int32_t* rows) {
    LocaleConfigImporter importer(game, holder.LocaleConfigList);
    return Run(importer, table, rows);
}

// The size is written out, so a new sheet must raise it as well. A size larger than the list would
// leave an entry with an empty name and a null Import.
constexpr std::array<ConfigSheet, 14> kSheets = {{
    {"Prestige", &ImportList<&Config::PrestigeConfigList>},
    {"Objects", &ImportList<&Config::ObjectConfigList>},
    {"DailyDeals", &ImportList<&Config::DailyDealsConfigList>},
    {"GizmoLevels", &ImportList<&Config::GizmoLevelConfigList>},
    {"Offers", &ImportList<&Config::OfferConfigList>},
    {"Settings", &ImportSettings},
    {"Powers", &ImportList<&Config::PowerConfigList>},
    {"UniverseBackgrounds", &ImportList<&Config::UniverseBackgroundConfigList>},
    {"Store", &ImportList<&Config::StoreConfigList>},
    {"Crates", &ImportList<&Config::CrateConfigList>},
    {"Resources", &ImportResources},
    {"TestGroups", &ImportList<&Config::TestGroupConfigList>},
    {"Locale", &ImportLocale},
    {"Gizmos", &ImportList<&Config::GizmoConfigList>},
}};

}  // namespace

std::span<const ConfigSheet> ConfigSheets() {
    return kSheets;
}

const ConfigSheet* FindConfigSheet(std::string_view name) {
    for (const ConfigSheet& sheet : kSheets)
        if (sheet.Name == name) return &sheet;
    return nullptr;
}

}  // namespace game
