#pragma once
// The record-type-independent half of a sheet importer: it walks a sheet's
// lines, finds the header and type lines, hands every used cell of every data
// line to the typed half (ConfigImporter<T>), and reads cells into record
// fields through the record's descriptor. A single bad cell fails the import,
// but reading goes on so that every bad cell of the sheet is logged.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/util/record_descriptor.h"

namespace game {

class Game;
class ConfigManager;

class ConfigImporterBase {
public:
    /// The marker words of a sheet's first cells.
    struct KeyLabels {
        static constexpr std::string_view HeaderKey = "Header";
        static constexpr std::string_view TypeKey = "Type";
        static constexpr std::string_view ImportValue = "TRUE";
    };

    virtual ~ConfigImporterBase() = default;
    ConfigImporterBase(const ConfigImporterBase&) = delete;
    ConfigImporterBase& operator=(const ConfigImporterBase&) = delete;

    /// Reads one sheet's table (the text after its name line). True when every
    /// used cell of every data line read without error. Logs "Config Import
    /// Failed! ..." otherwise.
    bool ImportTabData(std::string_view tabData);

    /// Data lines stored through ProcessRow by the last ImportTabData.
    int32_t RowsImported() const { return rowsImported; }

    /// The game root; may be null (then failures are not logged).
    game::Game* Game = nullptr;
    /// The manager whose Verbose switch turns on the failure lines; may be null.
    game::ConfigManager* ConfigManager = nullptr;

    /// False once a cell of this import has failed.
    bool importSuccess = true;
    /// The cell index being read.
    int32_t col = 0;
    /// The line being read, counted from 0 after the sheet's name line.
    int32_t rowNumber = 0;
    /// The column name of the cell being read.
    std::string currentHeader;

protected:
    ConfigImporterBase(game::Game* game, const RecordDesc& record);

    // The typed half: a fresh record, one used cell of it, the finished record.
    virtual void BeginRow() = 0;
    virtual void ParseRowCell(std::string_view fieldName, std::string_view dataType,
                              std::string_view dataValue) = 0;
    virtual void FinishRow() = 0;
    /// The result of an import; importers that also fail elsewhere extend it.
    virtual bool ImportSucceeded() const { return importSuccess; }

    /// The standard reading of one cell into `record` (of this importer's
    /// record type): field lookup by name, type check, value reading.
    void ParseField(void* record, std::string_view fieldName, std::string_view dataType,
                    std::string_view dataValue);

    /// Fails the import. `error`, when not empty, is appended after one more
    /// space. Logs the failure when the configuration manager is Verbose.
    void ImportFail(std::string_view type, std::string_view value, std::string error);

    bool IsVerbose() const;

    const RecordDesc& record;

private:
    bool ReadValue(void* record, const FieldDesc& field, std::string_view dataType,
                   std::string_view dataValue);

    int32_t rowsImported = 0;
};

}  // namespace game
