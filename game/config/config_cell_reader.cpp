/*
 * Turns the text of one cell into a typed value, or into nullopt when it does not fit the type; a
 * string list alone cannot fail. Numbers go through two readers, one for integers and one for
 * decimals, which trim, drop a plus sign and demand that from_chars uses up the text. The list
 * readers cut at commas and read the pieces one by one. The functions share no changing state and
 * log nothing, so the caller decides what a failure means.
 */
#include "game/config/config_cell_reader.h"

#include <array>
#include <charconv>

#include "game/config/config_text.h"

namespace game {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Handles ASCII letters alone and ignores the locale, so the bytes of an accented UTF-8 letter
// pass unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Calls `each` with every piece of `text` between commas.
template <class Each>
void ForEachCommaPiece(std::string_view text, Each&& each) {
    // Empty pieces are reported too: "1,,2" gives "1", "" and "2", "1," ends with an empty piece,
    // and an empty text gives one empty piece.
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            each(text.substr(start));
            return;
        }
        each(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// from_chars takes no "+"; a "+" followed by another sign is no number.
std::string_view WithoutPlusSign(std::string_view text) {
    if (text.empty() || text.front() != '+') return text;
    text.remove_prefix(1);
    // Dropping the "+" of "+-5" would leave "-5", which from_chars takes. "x" is a text both
    // number readers reject, and as a literal it stays valid after the return.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return "x";
    return text;
}

std::optional<int32_t> ReadPlainInt(std::string_view text) {
    text = WithoutPlusSign(TrimConfigText(text));
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so 1.5 would pass as 1 without the
    // test that it reached the end; 2147483648 fails through ec.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Checks the shape of a decimal number ([sign] digits [. digits] [e [sign] digits])
// before from_chars sees it, so that "inf", "nan" and hexadecimal floats fail.
template <class T>
std::optional<T> ReadDecimal(std::string_view text) {
    text = WithoutPlusSign(TrimConfigText(text));
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    // Counts the digits on both sides of the point, so "5." and ".5" pass while "-" and "." fail.
    size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The shape does not settle the range: 1e39 gets this far, fails as a float and reads well as
    // a double.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T>
std::optional<std::vector<T>> ReadNumberList(std::string_view cell,
                                             std::optional<T> (*read)(std::string_view)) {
    cell = TrimConfigText(cell);
    if (cell.empty()) return std::nullopt;
    std::vector<T> values;
    bool ok = true;
    ForEachCommaPiece(cell, [&](std::string_view piece) {
        // ForEachCommaPiece cannot be stopped early, so the pieces after a bad one are skipped
        // here. One bad piece, such as the empty one in "1,,2", fails the whole list.
        if (!ok) return;
        std::optional<T> v = read(piece);
        if (v)
            values.push_back(*v);
        else
            ok = false;
    });
    if (!ok) return std::nullopt;
    return values;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    uint8_t r, g, b;
};

// The basic colour names a designer may type instead of a hex code.
constexpr std::array<NamedColor, 23> kNamedColors = {{
    {"red", 255, 0, 0},       {"cyan", 0, 255, 255},        {"blue", 0, 0, 255},
    {"darkblue", 0, 0, 160},  {"lightblue", 173, 216, 230}, {"purple", 128, 0, 128},
    {"yellow", 255, 255, 0},  {"lime", 0, 255, 0},          {"fuchsia", 255, 0, 255},
    {"white", 255, 255, 255}, {"silver", 192, 192, 192},    {"grey", 128, 128, 128},
    {"gray", 128, 128, 128},  {"black", 0, 0, 0},           {"orange", 255, 165, 0},
    {"brown", 165, 42, 42},   {"maroon", 128, 0, 0},        {"green", 0, 128, 0},
    {"olive", 128, 128, 0},   {"navy", 0, 0, 128},          {"teal", 0, 128, 128},
    {"aqua", 0, 255, 255},    {"magenta", 255, 0, 255},
}};

}  // namespace

// Commas are dropped wherever they stand, so "1,234" and "12,34" both give 1234; a space between
// digits still fails.
std::optional<int32_t> ReadIntCell(std::string_view cell) {
    std::string digits;
    digits.reserve(cell.size());
    for (char c : cell)
        if (c != ',') digits.push_back(c);
    return ReadPlainInt(digits);
}

std::optional<float> ReadFloatCell(std::string_view cell) {
    return ReadDecimal<float>(cell);
}

std::optional<double> ReadDoubleCell(std::string_view cell) {
    return ReadDecimal<double>(cell);
}

std::optional<bool> ReadBoolCell(std::string_view cell) {
    cell = TrimConfigText(cell);
    if (EqualsIgnoringCase(cell, "true")) return true;
    if (EqualsIgnoringCase(cell, "false")) return false;
    return std::nullopt;
}

std::optional<engine::Color> ReadColorCell(std::string_view cell) {
    if (!cell.empty() && cell.front() == '#') {
        std::string_view hex = cell.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
            return std::nullopt;
        // Alpha starts at 255, so a code with 3 or 6 digits is opaque.
        std::array<int, 4> channels = {255, 255, 255, 255};
        const bool shortForm = hex.size() <= 4;
        const size_t count = shortForm ? hex.size() : hex.size() / 2;
        for (size_t i = 0; i < count; ++i) {
            // The short form uses one digit for both halves of a channel: #f80 gives 15 * 16 + 15
            // = 255, 8 * 16 + 8 = 136 and 0, the same as #ff8800.
            int high = HexDigit(shortForm ? hex[i] : hex[2 * i]);
            int low = HexDigit(shortForm ? hex[i] : hex[2 * i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            channels[i] = high * 16 + low;
        }
        return engine::Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f,
                             channels[3] / 255.0f);
    }
    // The cell is compared as it stands, without trimming, so "Red" matches and " red" does not.
    for (const NamedColor& named : kNamedColors)
        if (EqualsIgnoringCase(cell, named.name))
            return engine::Color(named.r / 255.0f, named.g / 255.0f, named.b / 255.0f, 1);
    return std::nullopt;
}

std::optional<std::vector<int32_t>> ReadIntListCell(std::string_view cell) {
    return ReadNumberList<int32_t>(cell, &ReadPlainInt);
}

std::optional<std::vector<float>> ReadFloatListCell(std::string_view cell) {
    return ReadNumberList<float>(cell, &ReadFloatCell);
}

std::vector<std::string> ReadStringListCell(std::string_view cell) {
    std::vector<std::string> values;
    ForEachCommaPiece(cell, [&](std::string_view piece) { values.emplace_back(piece); });
    return values;
}

std::optional<int32_t> ReadEnumCell(const EnumDesc& desc, std::string_view cell) {
    return desc.Parse(TrimConfigText(cell));
}

// An empty cell is not refused up front, unlike in ReadNumberList; it becomes one empty piece, and
// the enumeration's Parse decides.
std::optional<std::vector<int32_t>> ReadEnumListCell(const EnumDesc& desc, std::string_view cell) {
    std::vector<int32_t> values;
    bool ok = true;
    ForEachCommaPiece(cell, [&](std::string_view piece) {
        if (!ok) return;
        std::optional<int32_t> v = ReadEnumCell(desc, piece);
        if (v)
            values.push_back(*v);
        else
            ok = false;
    });
    if (!ok) return std::nullopt;
    return values;
}

}  // namespace game
