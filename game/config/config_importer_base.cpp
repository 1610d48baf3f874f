/*
 * Walks the lines of one sheet, tells header, type and data lines apart by how they start, and
 * passes the cells of a data line to the hooks BeginRow, ParseRowCell and FinishRow. A subclass
 * can hand a cell back to ParseField, which finds the field by name in the record description,
 * compares the column's type word with the field's declared type and lets ReadValue write through
 * an untyped pointer. Failures meet in ImportFail, whose flag covers the whole sheet: once it is
 * set, no further record is finished.
 */
#include "game/config/config_importer_base.h"

#include <array>
#include <vector>

#include "engine/log.h"
#include "game/config/config_cell_reader.h"
#include "game/config/config_manager.h"
#include "game/config/config_text.h"
#include "game/core/game.h"

namespace game {
namespace {

// Enumerations the sheets may name as a column type; any other enumeration
// field is a type the importer cannot read.
constexpr std::array<std::string_view, 7> kEnumTypeWords = {
    "ResourceType", "GizmoType",     "GizmoStatType", "PowerType",
    "OfferType",    "LocaleContext", "DialogTrigger"};
constexpr std::array<std::string_view, 2> kEnumListTypeWords = {"ResourceType[]",
                                                                "GizmoStatType[]"};

// A key column of the Resources sheet may be marked "ResourceType,Index"; it
// holds a plain ResourceType.
constexpr std::string_view kResourceTypeIndexWord = "ResourceType,Index";
// Passes the type check as a plain string, but ReadValue still sees the full word and so accepts
// an empty cell.
constexpr std::string_view kAllowEmptyStringWord = "string,allowEmpty";

template <size_t N>
bool Contains(const std::array<std::string_view, N>& words, std::string_view word) {
    for (std::string_view w : words)
        if (w == word) return true;
    return false;
}

// The field type a column's type word asks for, spelled as FieldTypeName
// spells a field's declared type.
std::string_view ResolveTypeWord(std::string_view dataType) {
    if (dataType == kAllowEmptyStringWord) return "string";
    if (dataType == kResourceTypeIndexWord) return "ResourceType";
    return dataType;
}

// Columns that fail this test are passed over without failing the sheet, so one with no name or no
// type may hold notes. The two key comparisons drop the column that holds the line markers.
bool IsUsedColumn(std::string_view name, std::string_view type) {
    return !name.empty() && !type.empty() && name != ConfigImporterBase::KeyLabels::HeaderKey &&
           type != ConfigImporterBase::KeyLabels::TypeKey;
}

std::vector<std::string> TrimmedCells(std::string_view line) {
    std::vector<std::string> cells;
    for (std::string_view cell : SplitConfigCells(line)) cells.emplace_back(TrimConfigText(cell));
    return cells;
}

// A data line may have more cells than the header line; the surplus cells get an empty name here
// and are skipped as unused.
std::string_view CellAt(const std::vector<std::string>& cells, size_t index) {
    return index < cells.size() ? std::string_view(cells[index]) : std::string_view();
}

}  // namespace

// The manager is taken from the game once, here, so a ConfigManager the game receives later is not
// seen and this importer stays quiet. A null game is allowed.
ConfigImporterBase::ConfigImporterBase(game::Game* game, const RecordDesc& recordDesc)
    : Game(game),
      ConfigManager(game != nullptr ? game->ConfigManager : nullptr),
      record(recordDesc) {}

bool ConfigImporterBase::IsVerbose() const {
    return ConfigManager != nullptr && ConfigManager->Verbose;
}

bool ConfigImporterBase::ImportTabData(std::string_view tabData) {
    importSuccess = true;
    rowsImported = 0;
    bool haveHeader = false;
    bool haveTypes = false;
    std::vector<std::string> names;
    std::vector<std::string> types;

    const std::vector<std::string_view> lines = SplitConfigLines(tabData);
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        // Counts from 0 over all the split lines, header and type lines included, so the first of
        // them is row 0 in a warning.
        rowNumber = static_cast<int32_t>(index);
        // Only the first header line and the first type line count, in either order. Both must
        // precede the data: until they are known no column is used, and a row would be finished
        // with its defaults.
        if (!haveHeader && line.starts_with(KeyLabels::HeaderKey)) {
            names = TrimmedCells(line);
            haveHeader = true;
        } else if (!haveTypes && line.starts_with(KeyLabels::TypeKey)) {
            types = TrimmedCells(line);
            haveTypes = true;
        } else if (line.starts_with(KeyLabels::ImportValue)) {
            BeginRow();
            const std::vector<std::string_view> cells = SplitConfigCells(line);
            for (size_t c = 0; c < cells.size(); ++c) {
                col = static_cast<int32_t>(c);
                const std::string_view name = CellAt(names, c);
                const std::string_view type = CellAt(types, c);
                if (!IsUsedColumn(name, type)) continue;
                currentHeader = name;
                ParseRowCell(name, type, cells[c]);
            }
            // The flag is not reset per row. With a bad cell in the third of five rows, two
            // records are stored, rows four and five are still parsed so that their failures are
            // reported as well, and rowsImported stays 2.
            if (importSuccess) {
                FinishRow();
                ++rowsImported;
            }
        }
    }

    const bool ok = ImportSucceeded();
    if (!ok)
        engine::Log::Warning(
            "Config Import Failed! Please check logs for sheet formatting errors.");
    return ok;
}

void ConfigImporterBase::ImportFail(std::string_view type, std::string_view value,
                                    std::string error) {
    if (!error.empty()) error.insert(error.begin(), ' ');
    // Recorded before the verbosity test, so a quiet importer fails just the same and merely
    // leaves out the details.
    importSuccess = false;
    if (!IsVerbose()) return;
    engine::Log::Warning("Failed to parse " + currentHeader + " of [" + std::string(value) +
                         "] as [" + std::string(type) + "] in " + std::string(record.typeName) +
                         ", row " + std::to_string(rowNumber) + error);
}

void ConfigImporterBase::ParseField(void* target, std::string_view fieldName,
                                    std::string_view dataType, std::string_view dataValue) {
    const FieldDesc* field = record.Find(fieldName);
    if (field == nullptr) {
        ImportFail(dataType, dataValue, " Missing field for header: " + std::string(fieldName));
        return;
    }
    const std::string declared = FieldTypeName(*field);
    // Guards the untyped write below: a column marked float over an int32_t field is refused here
    // instead of storing a float's bytes in an integer.
    if (ResolveTypeWord(dataType) != declared) {
        ImportFail(dataType, dataValue,
                   " Type Mismatch [" + declared + "] != [" + std::string(dataType) + "]");
        return;
    }
    ReadValue(target, *field, dataType, dataValue);
}

bool ConfigImporterBase::ReadValue(void* target, const FieldDesc& field, std::string_view dataType,
                                   std::string_view dataValue) {
    // The type check has made sure the field has the type the word names, so
    // each branch may write the field as that type.
    auto fail = [&](std::string_view failureType) {
        ImportFail(failureType, dataValue, "");
        return false;
    };

    if (dataType == "int") {
        auto v = ReadIntCell(dataValue);
        if (!v) return fail("int");
        field.As<int32_t>(target) = *v;
    } else if (dataType == "float") {
        auto v = ReadFloatCell(dataValue);
        if (!v) return fail("float");
        field.As<float>(target) = *v;
    } else if (dataType == "double") {
        auto v = ReadDoubleCell(dataValue);
        if (!v) return fail("double");
        field.As<double>(target) = *v;
    } else if (dataType == "bool") {
        auto v = ReadBoolCell(dataValue);
        if (!v) return fail("bool");
        field.As<bool>(target) = *v;
    } else if (dataType == "string") {
        if (dataValue.empty()) return fail("string,disallow_empty");
        field.As<std::string>(target) = std::string(dataValue);
    } else if (dataType == kAllowEmptyStringWord) {
        field.As<std::string>(target) = std::string(dataValue);
    } else if (dataType == "Color") {
        auto v = ReadColorCell(dataValue);
        if (!v) return fail("Color");
        field.As<engine::Color>(target) = *v;
    } else if (dataType == "int[]") {
        auto v = ReadIntListCell(dataValue);
        if (!v) return fail("int[],disallow_empty");
        field.As<std::vector<int32_t>>(target) = std::move(*v);
    } else if (dataType == "float[]") {
        auto v = ReadFloatListCell(dataValue);
        if (!v) return fail("float[]");
        field.As<std::vector<float>>(target) = std::move(*v);
    } else if (dataType == "string[]") {
        field.As<std::vector<std::string>>(target) = ReadStringListCell(dataValue);
    } else if (Contains(kEnumTypeWords, dataType) || dataType == kResourceTypeIndexWord) {
        auto v = ReadEnumCell(*field.enumDesc, dataValue);
        if (!v) return fail(field.enumDesc->typeName);
        SetEnumValue(field.Get(target), *v);
    } else if (Contains(kEnumListTypeWords, dataType)) {
        auto v = ReadEnumListCell(*field.enumDesc, dataValue);
        if (!v) return fail(std::string(field.enumDesc->typeName) + "[]");
        void* list = field.Get(target);
        // All pieces have been read by now, so a bad one leaves the old list untouched. Clearing
        // first makes the cell replace the contents instead of adding to them; the field's own
        // clear and append are used because the element type is not known here.
        field.list.clear(list);
        for (int32_t value : *v) SetEnumValue(field.list.append(list), value);
    } else {
        // Logged even when the importer is not verbose, unlike the message from fail.
        engine::Log::Warning("Failed to parse type: " + std::string(dataType));
        return fail(dataType);
    }
    return true;
}

}  // namespace game
