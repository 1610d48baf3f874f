#pragma once
// The importer of one sheet whose data lines become records of type T (a
// described record: T::Describe() lists its columns). Subclasses override
// ProcessRow to keep rows elsewhere and ParseContent to read special columns.

#include <optional>
#include <vector>

#include "game/config/config_importer_base.h"

namespace game {

template <class T>
class ConfigImporter : public ConfigImporterBase {
public:
    /// An importer without a target list, for subclasses that keep their rows
    /// elsewhere. `game` may be null (nothing is logged then).
    explicit ConfigImporter(game::Game* game) : ConfigImporterBase(game, T::Describe()) {}

    /// An importer that appends to a fresh list: `targetList` (the holder's
    /// slot for this sheet) is emptied and becomes TargetList, so a sheet read
    /// twice keeps only its last copy. The list must outlive the importer.
    ConfigImporter(game::Game* game, std::vector<T>& targetList)
        : ConfigImporterBase(game, T::Describe()) {
        targetList = std::vector<T>();
        TargetList = &targetList;
    }

    /// Stores one finished record; the base appends it to TargetList.
    virtual void ProcessRow(T& row) {
        if (TargetList != nullptr) TargetList->push_back(std::move(row));
    }

    /// Reads one cell into `target`; the base reads the field named
    /// `fieldName` as `dataType` says.
    virtual void ParseContent(T& target, std::string_view fieldName, std::string_view dataType,
                              std::string_view dataValue) {
        ParseField(&target, fieldName, dataType, dataValue);
    }

    /// The list receiving the records, or null.
    std::vector<T>* TargetList = nullptr;

protected:
    void BeginRow() override { row.emplace(); }
    void ParseRowCell(std::string_view fieldName, std::string_view dataType,
                      std::string_view dataValue) override {
        ParseContent(*row, fieldName, dataType, dataValue);
    }
    void FinishRow() override { ProcessRow(*row); }

private:
    // The record being read (optional: an importer used only for ParseContent
    // never builds one).
    std::optional<T> row;
};

}  // namespace game
