#pragma once
// Cutting a configuration text into sheets, a sheet into lines and a line
// into cells. Every piece is a view into the text it came from, so the text
// must outlive the pieces.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

/// The marker that opens every sheet of a configuration text.
inline constexpr std::string_view kConfigSheetMarker = "ConfigSheetName=";

/// One sheet of a configuration text: the text up to the first line break is
/// its name, the rest its table.
struct ConfigTextPiece {
    std::string_view Name;
    std::string_view Table;
    /// False when the piece has no line break at all (then Name is the whole
    /// piece and Table is empty); such a piece spoils the whole text.
    bool HasLineBreak = false;
};

/// Cuts `text` at every kConfigSheetMarker and drops empty pieces. Text before
/// the first marker becomes a piece of its own.
std::vector<ConfigTextPiece> SplitConfigText(std::string_view text);

/// Lines separated by CR LF, CR or LF. Empty lines are kept (they count for
/// row numbers); a text ending in a line break ends with an empty line.
std::vector<std::string_view> SplitConfigLines(std::string_view text);

/// Cells separated by single TABs; "a\t\tb" has three cells.
std::vector<std::string_view> SplitConfigCells(std::string_view line);

/// `text` without leading and trailing ASCII white space.
std::string_view TrimConfigText(std::string_view text);

/// The first run of decimal digits anywhere in `text` as a 32-bit integer;
/// nullopt when there is none or it does not fit.
std::optional<int32_t> FirstNumberInText(std::string_view text);

}  // namespace game
