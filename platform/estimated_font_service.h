#pragma once
// Font metrics without a font file: every letter a fixed fraction of the em
// wide, no ink. Text still lays out (and wraps) the same way on every
// machine; it just draws nothing. Used when no font file is installed.

#include "platform/font_service.h"

namespace platform {

class EstimatedFontService final : public FontService {
public:
    bool HasFont(FontStyle style) const override { return false; }
    FontMetrics Metrics(FontStyle style, int pixelSize) override;
    GlyphInfo Glyph(FontStyle style, int pixelSize, char32_t codepoint) override;
    int Kerning(FontStyle style, int pixelSize, char32_t left, char32_t right) override {
        return 0;
    }
    Image RenderGlyph(FontStyle style, int pixelSize, char32_t codepoint) override;
};

}  // namespace platform
