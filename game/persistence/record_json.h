#pragma once
// JSON of described records: compact, members in descriptor order, each
// under its short key; enumerations as integers; every number in the
// shortest text that reads back to the same value of its own width. Reading
// leaves missing members at their defaults and ignores unknown ones; a member
// of the wrong JSON type is an error.

#include <string>
#include <vector>

#include "game/core/record_descriptor.h"

namespace game {

/// Writes `record` (described by `desc`) as compact JSON.
std::string WriteRecordJson(const RecordDesc& desc, const void* record);
/// Reads `text` into `record`, which should hold its defaults. False with
/// `error` set when the text is not JSON or does not fit the record.
bool ReadRecordJson(const RecordDesc& desc, void* record, const std::string& text, std::string* error);

/// The members of `text` that the record (or its nested records) does not
/// know, as paths like "a.zz" or "b[3].q"; reading ignores them.
std::vector<std::string> ListUnknownMembers(const RecordDesc& desc, const std::string& text);

template <DescribedRecord R>
std::string ToJson(const R& record) {
    return WriteRecordJson(R::Describe(), &record);
}

template <DescribedRecord R>
bool FromJson(const std::string& text, R& out, std::string* error) {
    R record{};
    if (!ReadRecordJson(R::Describe(), &record, text, error)) return false;
    out = std::move(record);
    return true;
}

}  // namespace game
