#pragma once
// Lays a rich text out in a rectangle: lines broken at spaces (or inside a
// word too long for a line) and at line breaks, each line as high as its
// largest size, aligned horizontally and vertically. Positions are in
// canvas units of the text's own space, measured with the fonts at
// reference size, so a layout is the same whatever the window size.

#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ui/rich_text.h"
#include "platform/font_service.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextLayoutSettings {
    float fontSize = 36;
    platform::FontStyle fontStyle = platform::FontStyle::Regular;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Break lines that do not fit the rectangle's width.
    bool wrap = true;
    bool richText = true;
    /// Multiplies the height of every line.
    float lineSpacing = 1;
};

/// One character as laid out (spaces and line breaks included, so that
/// `index` counts exactly what a visible-character limit counts).
struct TextGlyph {
    char32_t codepoint = 0;
    int index = 0;
    int line = 0;
    /// Pen position on the baseline, units of the text's space.
    Vec2 pen;
    float size = 0;
    float advance = 0;
    platform::FontStyle style = platform::FontStyle::Regular;
    Color color;
    bool tagged = false;
};

struct TextLine {
    int first = 0;  ///< index of its first character
    int count = 0;
    float width = 0;     ///< without trailing spaces
    float height = 0;    ///< baseline to baseline
    float baseline = 0;  ///< below the top of the text block
};

struct TextLayout {
    std::vector<TextGlyph> glyphs;
    std::vector<TextLine> lines;
    /// The widest line and the height of all lines, units.
    float width = 0;
    float height = 0;
    /// A word wider than the rectangle had to be broken inside.
    bool brokeWord = false;
    int CharacterCount() const { return static_cast<int>(glyphs.size()); }
};

/// Lays `text` out in `rect` (the text's rectangle in its own space).
TextLayout LayoutText(std::string_view text, const TextLayoutSettings& settings, const Rect& rect,
                      platform::FontService& fonts);

}  // namespace engine::ui
