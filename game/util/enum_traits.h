#pragma once
// One name table per enumeration, shared by the configuration importer, the
// JSON code and log texts. The enumerators and their table come from one
// list, so a value cannot be added to one and forgotten in the other:
//
//     #define MV_GAME_LAYERS(X) X(UI, 0) X(Objects, 1)
//     MV_DESCRIBED_ENUM(GameLayer, int32_t, MV_GAME_LAYERS)
//
// A list written over several lines keeps the comment of a value in a block
// comment above its entry: a line comment would run on into the next line.
//
// An enumeration nested in a class declares itself there with
// MV_ENUM_CLASS and gets its table at namespace scope with MV_ENUM_INFO.
// A hand-written EnumInfo<E> specialisation (kTypeName, kEntries) works too.

#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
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
    static const EnumDesc desc{EnumInfo<E>::kTypeName,
                               std::span<const EnumEntry>(EnumInfo<E>::kEntries)};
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

/// The name of `value` while compiling, empty when it has none: for tables
/// elsewhere that have to use the enumeration's own words.
template <DescribedEnum E>
constexpr std::string_view EnumLiteral(E value) {
    for (const EnumEntry& e : EnumInfo<E>::kEntries)
        if (e.value == static_cast<int32_t>(value)) return e.name;
    return {};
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

namespace detail {

/// Two names for one value would print back under the first name only.
constexpr bool ValuesAreDistinct(std::span<const EnumEntry> entries) {
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (entries[i].value == entries[j].value) return false;
    return true;
}

}  // namespace detail

}  // namespace game

// The callbacks a value list is expanded with.
#define MV_ENUM_ENUMERATOR_(name, value) name = (value),
#define MV_ENUM_ENTRY_(name, value) {#name, (value)},
#define MV_ENUM_AGREES_(name, value)                           \
    static_assert(static_cast<int32_t>(Enum::name) == (value), \
                  "the name table and the enumeration differ at " #name);

/// `enum class Name : Underlying` with the values of LIST.
#define MV_ENUM_CLASS(Name, Underlying, LIST) \
    enum class Name : Underlying { LIST(MV_ENUM_ENUMERATOR_) }

/// The EnumInfo of `Type` (declared from the same LIST), named `TypeName`.
/// Use in namespace game.
#define MV_ENUM_INFO(Type, TypeName, LIST)                                                     \
    template <>                                                                                \
    struct EnumInfo<Type> {                                                                    \
        using Enum = Type;                                                                     \
        static_assert(sizeof(std::underlying_type_t<Enum>) <= sizeof(int32_t));                \
        static constexpr std::string_view kTypeName = TypeName;                                \
        static constexpr EnumEntry kEntries[] = {LIST(MV_ENUM_ENTRY_)};                        \
        LIST(MV_ENUM_AGREES_)                                                                  \
        static_assert(::game::detail::ValuesAreDistinct(kEntries), "two names share a value"); \
    }

/// The enumeration and its name table, named as the type. Use in namespace game.
#define MV_DESCRIBED_ENUM(Name, Underlying, LIST) \
    MV_ENUM_CLASS(Name, Underlying, LIST);        \
    MV_ENUM_INFO(Name, #Name, LIST)
