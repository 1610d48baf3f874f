/*
 * Maps a field descriptor to its type word; enumerations and records take theirs from the
 * descriptor the field points to, with "[]" added for lists.
 */
#include "game/util/record_descriptor.h"

namespace game {

std::string FieldTypeName(const FieldDesc& field) {
    switch (field.kind) {
        case FieldKind::Int32:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::Double:
            return "double";
        case FieldKind::Bool:
            return "bool";
        case FieldKind::String:
            return "string";
        case FieldKind::Color:
            return "Color";
        case FieldKind::Vector2:
            return "Vector2";
        case FieldKind::Int2:
            return "Int2";
        // The enumeration kinds need enumDesc and the record kinds need record; neither pointer is
        // checked for null.
        case FieldKind::Enum:
            return std::string(field.enumDesc->typeName);
        case FieldKind::Int32List:
            return "int[]";
        case FieldKind::FloatList:
            return "float[]";
        case FieldKind::StringList:
            return "string[]";
        case FieldKind::EnumList:
            return std::string(field.enumDesc->typeName) + "[]";
        case FieldKind::Record:
            return std::string(field.record->typeName);
        case FieldKind::RecordList:
            return std::string(field.record->typeName) + "[]";
    }
    // Every enumerator returns above, so only a kind value outside FieldKind's list gets here.
    return "?";
}

}  // namespace game
