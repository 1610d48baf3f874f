/*
 * Cuts a configuration text in stages without copying: sheets first, then lines, then cells. The
 * splitters keep empty lines and cells so that positions still match the source, but drop empty
 * sheets. Two small helpers trim a text and pick a number out of it.
 */
#include "game/config/config_text.h"

#include <charconv>

namespace game {

std::vector<ConfigTextPiece> SplitConfigText(std::string_view text) {
    std::vector<ConfigTextPiece> pieces;
    size_t start = 0;
    // For "ConfigSheetName=Offers\r\nId" the marker at 0 gives an empty piece, which is dropped;
    // the next piece starts at 16 and yields Name "Offers" and Table "Id". Equality is allowed
    // because a marker at the very end leaves `start` at the text's size.
    while (start <= text.size()) {
        size_t marker = text.find(kConfigSheetMarker, start);
        size_t end = marker == std::string_view::npos ? text.size() : marker;
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            ConfigTextPiece p;
            size_t lineBreak = piece.find_first_of("\r\n");
            if (lineBreak == std::string_view::npos) {
                p.Name = piece;
            } else {
                p.Name = piece.substr(0, lineBreak);
                size_t tableStart = lineBreak + 1;
                if (piece[lineBreak] == '\r' && tableStart < piece.size() &&
                    piece[tableStart] == '\n')
                    ++tableStart;
                p.Table = piece.substr(tableStart);
                p.HasLineBreak = true;
            }
            pieces.push_back(p);
        }
        if (marker == std::string_view::npos) break;
        start = marker + kConfigSheetMarker.size();
    }
    return pieces;
}

std::vector<std::string_view> SplitConfigLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF counts as one break; without this skip it would add an empty line and shift later
        // row numbers. "a\r\n\nb" gives "a", "" and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The rest is added even when empty, so an empty text has one line.
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> SplitConfigCells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::string_view TrimConfigText(std::string_view text) {
    constexpr std::string_view kWhite = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(kWhite);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(kWhite);
    return text.substr(first, last - first + 1);
}

std::optional<int32_t> FirstNumberInText(std::string_view text) {
    size_t first = text.find_first_of("0123456789");
    if (first == std::string_view::npos) return std::nullopt;
    // "Level 12b3" gives 12. A sign is not part of the run, so "-5" gives 5.
    size_t last = text.find_first_not_of("0123456789", first);
    if (last == std::string_view::npos) last = text.size();
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + first, text.data() + last, value);
    // A run above 2147483647 ends here with an error, not a clipped value.
    if (ec != std::errc() || ptr != text.data() + last) return std::nullopt;
    return value;
}

}  // namespace game
