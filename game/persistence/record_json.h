#pragma once
// JSON of described records: compact, members in descriptor order, each
// under its short key; enumerations as integers; every number in the
// shortest text that reads back to the same value of its own width. Reading
// leaves missing members at their defaults and ignores unknown ones; a member
// of the wrong JSON type is an error.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/util/record_descriptor.h"

namespace game {

/// What a stored text holds that this build reads past, kept as the very
/// text it was stored as, so that writing the record again puts it back
/// unchanged: no build deletes what another one wrote.
struct CarriedJson {
    /// Members no record of this build knows, by the path of the record that
    /// holds them ("" the root, "a", "a.za"; records inside lists have no
    /// path): each key with its value's stored text, in stored order.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> members;
    /// Entries of a list (by its path, "b", "c") that the game could not
    /// rebuild: each entry's stored text, in stored order. They are written
    /// after the entries the record itself holds.
    std::map<std::string, std::vector<std::string>> entries;
};

/// The unknown members of `text` (see CarriedJson), for every record that is
/// not inside a list. Empty when `text` is not a JSON object.
CarriedJson CollectUnknownMembersText(const RecordDesc& desc, const std::string& text);
/// The stored text of each entry of the list under the root member `key` of
/// `text`; empty when there is no such list.
std::vector<std::string> ListEntriesText(const std::string& text, std::string_view key);

/// Writes `record` (described by `desc`) as compact JSON, with what
/// `carried` holds (may be null) added where it was read.
std::string WriteRecordJson(const RecordDesc& desc, const void* record,
                            const CarriedJson* carried = nullptr);
/// Reads `text` into `record`, which should hold its defaults. False with
/// `error` set when the text is not JSON or does not fit the record.
bool ReadRecordJson(const RecordDesc& desc, void* record, const std::string& text,
                    std::string* error);

/// The members of `text` that the record (or its nested records) does not
/// know, as paths like "a.zz" or "b[3].q"; reading ignores them.
std::vector<std::string> ListUnknownMembers(const RecordDesc& desc, const std::string& text);

template <DescribedRecord R>
std::string ToJson(const R& record, const CarriedJson* carried = nullptr) {
    return WriteRecordJson(R::Describe(), &record, carried);
}

template <DescribedRecord R>
bool FromJson(const std::string& text, R& out, std::string* error) {
    R record{};
    if (!ReadRecordJson(R::Describe(), &record, text, error)) return false;
    out = std::move(record);
    return true;
}

}  // namespace game
