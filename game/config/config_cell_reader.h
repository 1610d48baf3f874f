#pragma once
// Reading one configuration cell as the value its column's type word names.
// Each reader returns nullopt when the text is not a value of that type; the
// importer turns that into a failed cell.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "game/util/enum_traits.h"

namespace game {

/// "int": every "," removed (spreadsheets export thousands separators), then a
/// decimal integer with optional sign and surrounding white space.
std::optional<int32_t> ReadIntCell(std::string_view cell);

/// "float": a decimal number ("1", "-2.5", ".5", "1e3"), surrounding white
/// space allowed. No thousands separators, no "inf" or "nan"; a value outside
/// the float range fails.
std::optional<float> ReadFloatCell(std::string_view cell);

/// "double": as "float", in double precision.
std::optional<double> ReadDoubleCell(std::string_view cell);

/// "bool": "True" or "False" in any letter case, surrounding white space allowed.
std::optional<bool> ReadBoolCell(std::string_view cell);

/// "Color": "#" and 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA, RRGGBB,
/// RRGGBBAA), or a basic colour name such as "red" (any letter case).
std::optional<engine::Color> ReadColorCell(std::string_view cell);

/// "int[]": trimmed, split at ","; each piece a decimal integer. Empty fails.
std::optional<std::vector<int32_t>> ReadIntListCell(std::string_view cell);

/// "float[]": trimmed, split at ","; each piece a decimal number. Empty fails.
std::optional<std::vector<float>> ReadFloatListCell(std::string_view cell);

/// "string[]": split at "," without trimming; an empty cell is one empty element.
std::vector<std::string> ReadStringListCell(std::string_view cell);

/// An enumeration: a value's exact name or a decimal number, surrounding white
/// space allowed.
std::optional<int32_t> ReadEnumCell(const EnumDesc& desc, std::string_view cell);

/// An enumeration array: split at ","; each piece read by ReadEnumCell.
std::optional<std::vector<int32_t>> ReadEnumListCell(const EnumDesc& desc, std::string_view cell);

}  // namespace game
