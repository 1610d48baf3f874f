/*
 * Turns a rich text string into placed glyphs, in passes that share one array of measured
 * characters. RichText::Parse strips the tags, the font service gives each character its advance,
 * a greedy pass cuts the array into half-open spans, and each span becomes a line with a width,
 * height and baseline. Only then is the block's height known, so alignment and pen positions come
 * last. The spans cover the array without gaps, newlines included, so glyph i is always character
 * i.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Newline is left out on purpose: it ends a line by itself, and callers that want it test for it
// separately. 0x3000 is the full-width ideographic space.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

struct Measured {
    StyledChar c;
    int pixelSize = 1;
    float scale = 1;  // units per font pixel
    float advance = 0;
};

}  // namespace

TextLayout LayoutText(std::string_view text, const TextLayoutSettings& s, const Rect& rect,
                      platform::FontService& fonts) {
    TextLayout layout;
    std::vector<StyledChar> chars = RichText::Parse(text, s.fontSize, s.fontStyle, s.richText);

    std::vector<Measured> m(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        Measured& e = m[i];
        e.c = chars[i];
        // Fonts are asked for whole pixel sizes, and scale makes up the difference: size 36.4 is
        // measured at 36 pixels and scaled by about 1.011. The lower clamp also keeps the division
        // below from being by zero.
        e.pixelSize = std::clamp(static_cast<int>(std::lround(e.c.size)), 1, 512);
        e.scale = e.c.size / static_cast<float>(e.pixelSize);
        // A newline keeps advance 0, so it adds nothing to a width.
        if (e.c.codepoint == U'\n') continue;
        // A tab is measured as a space and made four times as wide; a glyph the font lacks is
        // measured as a question mark.
        char32_t cp = e.c.codepoint == U'\t' ? U' ' : e.c.codepoint;
        platform::GlyphInfo g = fonts.Glyph(e.c.style, e.pixelSize, cp);
        if (!g.present) g = fonts.Glyph(e.c.style, e.pixelSize, U'?');
        e.advance = g.advance * e.scale * (e.c.codepoint == U'\t' ? 4.0f : 1.0f);
    }
    // Kerning before character i, in canvas units. It is zero after a newline and between
    // different sizes or styles, as a font's pairs hold only within one face and size.
    auto kerning = [&](size_t i) -> float {
        if (i == 0) return 0;
        const Measured& a = m[i - 1];
        const Measured& b = m[i];
        if (a.c.codepoint == U'\n' || a.pixelSize != b.pixelSize || a.c.style != b.c.style)
            return 0;
        return fonts.Kerning(b.c.style, b.pixelSize, a.c.codepoint, b.c.codepoint) * b.scale;
    };

    // Break into lines [first, end).
    struct Span {
        size_t first, end;
    };
    std::vector<Span> spans;
    const float maxWidth = rect.width;
    size_t lineStart = 0;
    size_t lastSpace = SIZE_MAX;
    float x = 0;
    // Width of [from, to) as if it began a line, so the first character gets no kerning. The
    // placement loop below follows the same rule, which keeps line.width in step with the pen.
    auto widthOf = [&](size_t from, size_t to) {
        float w = 0;
        for (size_t k = from; k < to; ++k) w += m[k].advance + (k > from ? kerning(k) : 0);
        return w;
    };
    for (size_t i = 0; i < m.size(); ++i) {
        const char32_t cp = m[i].c.codepoint;
        if (cp == U'\n') {
            // The newline belongs to the line it ends, so that it too gets a glyph and an index.
            spans.push_back({lineStart, i + 1});
            lineStart = i + 1;
            lastSpace = SIZE_MAX;
            x = 0;
            continue;
        }
        const float adv = m[i].advance + (i > lineStart ? kerning(i) : 0);
        // Spaces never cause a break; they hang past the edge and the next visible character
        // wraps. Requiring i > lineStart leaves at least one character on each wrapped line, even
        // in a rectangle of zero width. The small tolerance keeps rounding from wrapping a text
        // that fits exactly.
        if (s.wrap && !IsSpace(cp) && i > lineStart && x + adv > maxWidth + 1e-3f) {
            if (lastSpace != SIZE_MAX && lastSpace >= lineStart) {
                spans.push_back({lineStart, lastSpace + 1});
                lineStart = lastSpace + 1;
            } else {
                spans.push_back({lineStart, i});
                lineStart = i;
                layout.brokeWord = true;
            }
            lastSpace = SIZE_MAX;
            // Characters after the break move down with i, so x restarts at their width. With
            // advances of 20, no kerning and width 100, "ab cdef" overflows at e (120): the first
            // line takes "ab " and x becomes 60 for "cde".
            x = widthOf(lineStart, i) + (i > lineStart ? m[i].advance + kerning(i) : m[i].advance);
            continue;
        }
        x += adv;
        if (IsSpace(cp)) lastSpace = i;
    }
    // Always pushed, even when empty, so an empty text still has one line with a height.
    spans.push_back({lineStart, m.size()});

    // Lines: widths, heights, baselines.
    float top = 0;
    layout.lines.reserve(spans.size());
    for (const Span& span : spans) {
        TextLine line;
        line.first = static_cast<int>(span.first);
        line.count = static_cast<int>(span.end - span.first);
        size_t inkEnd = span.end;
        // Trailing spaces and the newline don't count towards the width, so centred and
        // right-aligned lines align by their visible part.
        while (inkEnd > span.first &&
               (m[inkEnd - 1].c.codepoint == U'\n' || IsSpace(m[inkEnd - 1].c.codepoint)))
            --inkEnd;
        line.width = widthOf(span.first, inkEnd);
        float ascent = 0;
        float skip = 0;
        auto measure = [&](platform::FontStyle style, float size) {
            int px = std::clamp(static_cast<int>(std::lround(size)), 1, 512);
            platform::FontMetrics fm = fonts.Metrics(style, px);
            float k = size / static_cast<float>(px);
            ascent = std::max(ascent, fm.ascent * k);
            skip = std::max(skip, fm.lineSkip * k);
        };
        for (size_t k = span.first; k < span.end; ++k) measure(m[k].c.style, m[k].c.size);
        if (span.first == span.end) {
            // An empty line (the end of a text that ends with a break) takes the size it would
            // have.
            if (span.first > 0)
                measure(m[span.first - 1].c.style, m[span.first - 1].c.size);
            else
                measure(s.fontStyle, s.fontSize);
        }
        line.height = skip * s.lineSpacing;
        // Ascent is not multiplied by lineSpacing: spacing moves the following lines and leaves
        // the first baseline where it was.
        line.baseline = top + ascent;
        top += line.height;
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(line);
    }
    // A trailing break adds no visible line to the block's height.
    if (!m.empty() && m.back().c.codepoint == U'\n' && layout.lines.size() > 1 &&
        layout.lines.back().count == 0) {
        top -= layout.lines.back().height;
        layout.lines.pop_back();
    }
    layout.height = top;

    // Place the characters.
    const int column = static_cast<int>(s.alignment) % 3;
    // Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, so
    // column 2 and row 1.
    const int row = static_cast<int>(s.alignment) / 3;
    const float offsetY = row == 0   ? 0
                          : row == 1 ? (rect.height - layout.height) * 0.5f
                                     : rect.height - layout.height;
    layout.glyphs.resize(m.size());
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        const float offsetX = column == 0   ? 0
                              : column == 1 ? (rect.width - line.width) * 0.5f
                                            : rect.width - line.width;
        float pen = 0;
        for (int k = line.first; k < line.first + line.count; ++k) {
            const auto idx = static_cast<size_t>(k);
            if (k > line.first) pen += kerning(idx);
            TextGlyph& g = layout.glyphs[idx];
            g.codepoint = m[idx].c.codepoint;
            g.index = k;
            g.line = static_cast<int>(li);
            // The layout measures downwards from the block's top while y grows upwards in the
            // rectangle, hence the subtraction from yMax.
            g.pen = {rect.xMin() + offsetX + pen, rect.yMax() - offsetY - line.baseline};
            g.size = m[idx].c.size;
            g.advance = m[idx].advance;
            g.style = m[idx].c.style;
            g.color = m[idx].c.color;
            g.tagged = m[idx].c.tagged;
            pen += m[idx].advance;
        }
    }
    return layout;
}

}  // namespace engine::ui
