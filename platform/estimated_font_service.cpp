/*
 * Derives metrics from the pixel size alone, so text can be measured without a font. RenderGlyph
 * sizes its image from what Glyph returns, which keeps the two in step.
 */
#include "platform/estimated_font_service.h"

#include <cmath>

namespace platform {

FontMetrics EstimatedFontService::Metrics(FontStyle style, int pixelSize) {
    const float px = static_cast<float>(pixelSize);
    // Each value is rounded on its own, so ascent plus descent can miss the line skip by a pixel:
    // size 10 gives 9, 2 and 12.
    return {static_cast<int>(std::lround(px * 0.93f)), static_cast<int>(std::lround(px * 0.24f)),
            static_cast<int>(std::lround(px * 1.17f))};
}

GlyphInfo EstimatedFontService::Glyph(FontStyle style, int pixelSize, char32_t codepoint) {
    const float px = static_cast<float>(pixelSize);
    GlyphInfo g;
    g.present = true;
    const bool blank = codepoint == U' ' || codepoint == U'\t' || codepoint == U'\n';
    // Blank is tested before bold, so a space is equally wide in both styles: 6 pixels at size 20.
    g.advance = static_cast<int>(std::lround(px * (blank                      ? 0.32f
                                                   : style == FontStyle::Bold ? 0.62f
                                                                              : 0.58f)));
    // No ink: the estimate lays text out but never draws it.
    return g;
}

Image EstimatedFontService::RenderGlyph(FontStyle style, int pixelSize, char32_t codepoint) {
    // The extents stay zero, so the box is just its margin, 2 by 2.
    GlyphBox box = GlyphBoxOf(Glyph(style, pixelSize, codepoint));
    return Image(box.width, box.height);
}

}  // namespace platform
