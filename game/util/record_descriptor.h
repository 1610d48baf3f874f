#pragma once
// Record descriptors: each plain record lists its fields once, next to its
// declaration, with the name (property or sheet column), the short save key
// and a member pointer. The configuration importer finds columns and checks
// types through them; the save code writes and reads JSON through them. No
// reflection, no macros:
//
//     struct TestGroupData {
//         std::string GroupId;
//         int32_t Version = 0;
//         bool IsAssigned = false;
//         static const RecordDesc& Describe() {
//             static const RecordDesc d{"TestGroupData", {
//                 Field<&TestGroupData::GroupId>("GroupId", "a"),
//                 Field<&TestGroupData::Version>("Version", "b"),
//                 Field<&TestGroupData::IsAssigned>("IsAssigned", "c")}};
//             return d;
//         }
//     };

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"
#include "game/numbers/int2.h"
#include "game/util/enum_traits.h"

namespace game {

enum class FieldKind : uint8_t {
    Int32,
    Float,
    Double,
    Bool,
    String,
    Color,
    Vector2,
    Int2,
    Enum,
    Int32List,
    FloatList,
    StringList,
    EnumList,
    Record,
    RecordList,
};

struct RecordDesc;

/// Type-erased operations on a std::vector field.
struct ListOps {
    size_t (*size)(const void* list) = nullptr;
    void* (*at)(void* list, size_t index) = nullptr;
    void* (*append)(void* list) = nullptr;  ///< appends a default element and returns it
    void (*clear)(void* list) = nullptr;
};

struct FieldDesc {
    std::string_view name;  ///< property name; the column name of a sheet
    std::string_view key;   ///< short save key; empty: the name is the key
    FieldKind kind = FieldKind::Int32;
    const EnumDesc* enumDesc = nullptr;  ///< Enum, EnumList
    const RecordDesc* record = nullptr;  ///< Record, RecordList (of the element)
    ListOps list;                        ///< every *List kind
    void* (*access)(void* record) = nullptr;

    void* Get(void* r) const { return access(r); }
    const void* Get(const void* r) const { return access(const_cast<void*>(r)); }
    template <class T>
    T& As(void* r) const {
        return *static_cast<T*>(access(r));
    }
    template <class T>
    const T& As(const void* r) const {
        return *static_cast<const T*>(Get(r));
    }
    std::string_view JsonKey() const { return key.empty() ? name : key; }
};

struct RecordDesc {
    std::string_view typeName;
    std::vector<FieldDesc> fields;

    /// The field named exactly `fieldName`; nullptr when there is none.
    const FieldDesc* Find(std::string_view fieldName) const {
        for (const FieldDesc& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
    /// The field whose save key is `jsonKey`; nullptr when there is none.
    const FieldDesc* FindKey(std::string_view jsonKey) const {
        for (const FieldDesc& f : fields)
            if (f.JsonKey() == jsonKey) return &f;
        return nullptr;
    }
};

template <class R>
concept DescribedRecord = requires {
    { R::Describe() } -> std::same_as<const RecordDesc&>;
};

/// Enumerations are stored as 32-bit integers; read and write them through these.
inline int32_t GetEnumValue(const void* p) {
    int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void SetEnumValue(void* p, int32_t v) {
    std::memcpy(p, &v, sizeof v);
}

namespace detail {

template <class>
struct MemberPointer;
template <class R, class T>
struct MemberPointer<T R::*> {
    using Record = R;
    using Type = T;
};

template <class Element>
ListOps MakeListOps() {
    using List = std::vector<Element>;
    ListOps ops;
    ops.size = [](const void* l) { return static_cast<const List*>(l)->size(); };
    ops.at = [](void* l, size_t i) -> void* { return &(*static_cast<List*>(l))[i]; };
    ops.append = [](void* l) -> void* { return &static_cast<List*>(l)->emplace_back(); };
    ops.clear = [](void* l) { static_cast<List*>(l)->clear(); };
    return ops;
}

template <class T>
struct FieldTraits;
template <>
struct FieldTraits<int32_t> {
    static FieldDesc Make() { return {.kind = FieldKind::Int32}; }
};
template <>
struct FieldTraits<float> {
    static FieldDesc Make() { return {.kind = FieldKind::Float}; }
};
template <>
struct FieldTraits<double> {
    static FieldDesc Make() { return {.kind = FieldKind::Double}; }
};
template <>
struct FieldTraits<bool> {
    static FieldDesc Make() { return {.kind = FieldKind::Bool}; }
};
template <>
struct FieldTraits<std::string> {
    static FieldDesc Make() { return {.kind = FieldKind::String}; }
};
template <>
struct FieldTraits<engine::Color> {
    static FieldDesc Make() { return {.kind = FieldKind::Color}; }
};
template <>
struct FieldTraits<engine::Vec2> {
    static FieldDesc Make() { return {.kind = FieldKind::Vector2}; }
};
template <>
struct FieldTraits<Int2> {
    static FieldDesc Make() { return {.kind = FieldKind::Int2}; }
};

template <DescribedEnum E>
struct FieldTraits<E> {
    static_assert(sizeof(E) == sizeof(int32_t));
    static FieldDesc Make() { return {.kind = FieldKind::Enum, .enumDesc = &DescribeEnum<E>()}; }
};
template <DescribedRecord R>
struct FieldTraits<R> {
    static FieldDesc Make() { return {.kind = FieldKind::Record, .record = &R::Describe()}; }
};

template <>
struct FieldTraits<std::vector<int32_t>> {
    static FieldDesc Make() {
        return {.kind = FieldKind::Int32List, .list = MakeListOps<int32_t>()};
    }
};
template <>
struct FieldTraits<std::vector<float>> {
    static FieldDesc Make() { return {.kind = FieldKind::FloatList, .list = MakeListOps<float>()}; }
};
template <>
struct FieldTraits<std::vector<std::string>> {
    static FieldDesc Make() {
        return {.kind = FieldKind::StringList, .list = MakeListOps<std::string>()};
    }
};
template <DescribedEnum E>
struct FieldTraits<std::vector<E>> {
    static FieldDesc Make() {
        return {
            .kind = FieldKind::EnumList, .enumDesc = &DescribeEnum<E>(), .list = MakeListOps<E>()};
    }
};
template <DescribedRecord R>
struct FieldTraits<std::vector<R>> {
    static FieldDesc Make() {
        return {.kind = FieldKind::RecordList, .record = &R::Describe(), .list = MakeListOps<R>()};
    }
};

}  // namespace detail

/// Describes the field `Member` (a pointer to a data member) under `name`,
/// saved under `key` (or under `name` when `key` is empty).
template <auto Member>
FieldDesc Field(std::string_view name, std::string_view key = {}) {
    using MP = detail::MemberPointer<decltype(Member)>;
    using R = typename MP::Record;
    using T = typename MP::Type;
    FieldDesc f = detail::FieldTraits<T>::Make();
    f.name = name;
    f.key = key;
    f.access = [](void* r) -> void* { return &(static_cast<R*>(r)->*Member); };
    return f;
}

/// The type name used in messages: the configuration type word of the kind
/// ("int", "float", "string", "int[]", the enumeration's name, ...).
std::string FieldTypeName(const FieldDesc& field);

}  // namespace game
