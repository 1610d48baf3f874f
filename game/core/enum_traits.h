#pragma once
// One name table per enumeration, shared by the configuration importer, the
// JSON code and log texts. Specialise EnumInfo<E> next to the enumeration:
//
//     template <> struct EnumInfo<GameLayer> {
//         static constexpr std::string_view kTypeName = "GameLayer";
//         static constexpr EnumEntry kEntries[] = {{"UI", 0}, {"Objects", 1}};
//     };

#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct EnumEntry {
    std::string_view name;
    int32_t value;
};

template <class E>
struct EnumInfo;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::kTypeName;
    EnumInfo<E>::kEntries;
};

/// An enumeration's table without its C++ type (for descriptors).
struct EnumDesc {
    std::string_view typeName;
    std::span<const EnumEntry> entries;

    /// The value's name, or its decimal number when it has none.
    std::string NameOf(int32_t value) const;
    /// The value named exactly `text` (letter case counts), or of that decimal number.
    std::optional<int32_t> Parse(std::string_view text) const;
};

template <DescribedEnum E>
const EnumDesc& DescribeEnum() {
    static const EnumDesc desc{EnumInfo<E>::kTypeName, std::span<const EnumEntry>(EnumInfo<E>::kEntries)};
    return desc;
}

/// The name of `value` ("Gem"), or its number when the value has no name.
template <DescribedEnum E>
std::string EnumName(E value) {
    return DescribeEnum<E>().NameOf(static_cast<int32_t>(value));
}

/// Parses a name or a decimal number; nullopt for anything else.
template <DescribedEnum E>
std::optional<E> EnumParse(std::string_view text) {
    auto v = DescribeEnum<E>().Parse(text);
    if (!v) return std::nullopt;
    return static_cast<E>(*v);
}

/// Every named value, in declaration order.
template <DescribedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumEntry& e : EnumInfo<E>::kEntries) values.push_back(static_cast<E>(e.value));
    return values;
}

inline std::string EnumDesc::NameOf(int32_t value) const {
    for (const EnumEntry& e : entries)
        if (e.value == value) return std::string(e.name);
    return std::to_string(value);
}

inline std::optional<int32_t> EnumDesc::Parse(std::string_view text) const {
    for (const EnumEntry& e : entries)
        if (e.name == text) return e.value;
    int32_t number = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, number);
    if (begin != end && ec == std::errc() && ptr == end) return number;
    return std::nullopt;
}

}  // namespace game
