#pragma once
// Fonts through SDL_ttf. Needs no window or video driver, so headless runs
// and tests measure text with the same fonts a window draws with. The font
// files are looked up at run time (the system's DejaVu Sans); without them
// text falls back to estimated metrics and draws nothing.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/estimated_font_service.h"
#include "platform/font_service.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class SdlFontService final : public FontService {
public:
    /// Looks for the font files; `searchPaths` overrides the built-in list
    /// of candidate files for the regular style (bold is looked for beside
    /// each, as "-Bold"). Logs nothing; see FontPath().
    explicit SdlFontService(std::vector<std::string> searchPaths = {});
    ~SdlFontService() override;
    SdlFontService(const SdlFontService&) = delete;
    SdlFontService& operator=(const SdlFontService&) = delete;

    /// The file used for `style`, empty when none was found.
    const std::string& FontPath(FontStyle style) const { return paths_[static_cast<int>(style)]; }
    /// The candidate files for the regular style, in the order they are tried.
    static std::vector<std::string> DefaultSearchPaths();

    bool HasFont(FontStyle style) const override { return !FontPath(style).empty(); }
    FontMetrics Metrics(FontStyle style, int pixelSize) override;
    GlyphInfo Glyph(FontStyle style, int pixelSize, char32_t codepoint) override;
    int Kerning(FontStyle style, int pixelSize, char32_t left, char32_t right) override;
    Image RenderGlyph(FontStyle style, int pixelSize, char32_t codepoint) override;

private:
    /// The open font for style and size (a missing bold uses the regular
    /// file); null when there is no font file at all.
    TTF_Font* Font(FontStyle style, int pixelSize);

    bool ttfReady_ = false;
    std::string paths_[2];
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    EstimatedFontService estimate_;
};

}  // namespace platform
