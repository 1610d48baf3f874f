#pragma once
// Fonts as the engine sees them: metrics and glyph images at a pixel size.
// Works without a window, so text can be measured and laid out headless.

#include <cstdint>

#include "platform/image.h"

namespace platform {

enum class FontStyle : uint8_t { Regular, Bold };

/// Vertical metrics of a font at one pixel size, in pixels.
struct FontMetrics {
    int ascent = 0;    ///< baseline to the top of the tallest letters
    int descent = 0;   ///< baseline to the bottom of descenders (positive)
    int lineSkip = 0;  ///< baseline to baseline of two lines
};

/// One glyph at one pixel size. Extents are relative to the pen position on
/// the baseline, x to the right, y up.
struct GlyphInfo {
    bool present = false;  ///< false: the font has no such glyph
    int advance = 0;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
};

/// The box a glyph image covers: one pixel of margin around its extents.
/// `originX`, `originY` are the pen position on the baseline inside the
/// image (y down).
struct GlyphBox {
    int width = 0;
    int height = 0;
    int originX = 0;
    int originY = 0;
};

inline GlyphBox GlyphBoxOf(const GlyphInfo& g) {
    return {g.maxX - g.minX + 2, g.maxY - g.minY + 2, 1 - g.minX, g.maxY + 1};
}

/// True for a glyph that leaves ink (a space does not).
inline bool HasInk(const GlyphInfo& g) {
    return g.present && g.maxX > g.minX && g.maxY > g.minY;
}

class FontService {
public:
    virtual ~FontService() = default;

    /// False when no font file of that style was found; metrics then come
    /// from the regular style, or are estimates when there is none at all.
    virtual bool HasFont(FontStyle style) const = 0;
    /// `pixelSize` is the em size in pixels (1 to 512).
    virtual FontMetrics Metrics(FontStyle style, int pixelSize) = 0;
    virtual GlyphInfo Glyph(FontStyle style, int pixelSize, char32_t codepoint) = 0;
    /// Extra advance between `left` and `right` (usually 0 or negative).
    virtual int Kerning(FontStyle style, int pixelSize, char32_t left, char32_t right) = 0;
    /// The glyph in white with coverage as alpha, sized as GlyphBoxOf(Glyph(...)).
    virtual Image RenderGlyph(FontStyle style, int pixelSize, char32_t codepoint) = 0;
};

}  // namespace platform
