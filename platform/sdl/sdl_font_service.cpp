/*
 * Finds a regular font file and the bold one beside it, opens them through SDL_ttf at the sizes
 * asked for, and turns glyphs into white images with their coverage in alpha. The constructor
 * settles the paths and starts SDL_ttf. After that the measuring and drawing calls go through
 * Font(), which keeps each opened handle in fonts_ until the destructor closes it. When Font() has
 * nothing to give, metrics and glyph sizes come from the estimate, kerning is 0 and no ink is
 * drawn.
 */
#include "platform/sdl/sdl_font_service.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace platform {
namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

bool IsFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw, so a missing or unreadable folder just counts as no
    // file.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// "DejaVuSans.ttf" -> "DejaVuSans-Bold.ttf"; other names get "-Bold" before the extension too.
std::string BoldSibling(const std::string& regular) {
    size_t dot = regular.rfind('.');
    if (dot == std::string::npos) return regular + "-Bold";
    return regular.substr(0, dot) + "-Bold" + regular.substr(dot);
}

}  // namespace

std::vector<std::string> SdlFontService::DefaultSearchPaths() {
    // Where distributions put DejaVu Sans, under every data folder of the
    // XDG search path (default /usr/local/share and /usr/share).
    std::vector<std::string> dataDirs;
    const char* xdg = std::getenv("XDG_DATA_DIRS");
    std::stringstream list(xdg != nullptr && *xdg != '\0' ? xdg : "/usr/local/share:/usr/share");
    for (std::string dir; std::getline(list, dir, ':');)
        if (!dir.empty()) dataDirs.push_back(dir);
    // /usr/share is tried even when XDG_DATA_DIRS leaves it out, but then after the folders the
    // variable names.
    if (std::find(dataDirs.begin(), dataDirs.end(), "/usr/share") == dataDirs.end())
        dataDirs.push_back("/usr/share");
    static const char* const kRelative[] = {
        "fonts/truetype/dejavu/DejaVuSans.ttf",  // Debian, Ubuntu
        "fonts/TTF/DejaVuSans.ttf",              // Arch
        "fonts/dejavu/DejaVuSans.ttf",           // Fedora (older), openSUSE
        "fonts/dejavu-sans-fonts/DejaVuSans.ttf",
        "fonts/truetype/DejaVuSans.ttf",
    };
    std::vector<std::string> paths;
    // The folder counts before the file name: with two folders the five names are tried in the
    // first, then in the second, ten candidates in all.
    for (const std::string& dir : dataDirs)
        for (const char* rel : kRelative) paths.push_back(dir + "/" + rel);
    return paths;
}

SdlFontService::SdlFontService(std::vector<std::string> searchPaths) {
    if (searchPaths.empty()) searchPaths = DefaultSearchPaths();
    for (const std::string& path : searchPaths) {
        if (!IsFile(path)) continue;
        paths_[0] = path;
        // Bold is looked for only beside the regular file that won; if it is not there, paths_[1]
        // stays empty and HasFont(Bold) is false.
        if (IsFile(BoldSibling(path))) paths_[1] = BoldSibling(path);
        break;
    }
    if (!paths_[0].empty()) ttfReady_ = TTF_Init() == 0;
    // HasFont() reads the paths, so they are emptied to agree with Font() returning null when
    // SDL_ttf did not start.
    if (!ttfReady_) paths_[0].clear(), paths_[1].clear();
}

// Fonts have to be closed before TTF_Quit. An entry may be null, left by a file that failed to
// open.
SdlFontService::~SdlFontService() {
    for (auto& [key, font] : fonts_)
        if (font != nullptr) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlFontService::Font(FontStyle style, int pixelSize) {
    if (!ttfReady_) return nullptr;
    int s = HasFont(style) ? static_cast<int>(style) : 0;
    // Clamped before the key is made, so sizes 0 and 1 share one entry, as do 600 and 512.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto key = std::make_pair(s, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(paths_[s].c_str(), pixelSize);
    if (font != nullptr) {
        // A missing bold file is stood in for by the regular one made bold.
        if (style == FontStyle::Bold && s == 0) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A failed open is kept as null too, so the file is not tried again at each call for that
    // size.
    fonts_.emplace(key, font);
    return font;
}

FontMetrics SdlFontService::Metrics(FontStyle style, int pixelSize) {
    TTF_Font* font = Font(style, pixelSize);
    if (font == nullptr) return estimate_.Metrics(style, pixelSize);
    // SDL_ttf gives the descent as a negative number below the baseline; a descent of -5 is
    // returned as 5.
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

GlyphInfo SdlFontService::Glyph(FontStyle style, int pixelSize, char32_t codepoint) {
    TTF_Font* font = Font(style, pixelSize);
    if (font == nullptr) return estimate_.Glyph(style, pixelSize, codepoint);
    GlyphInfo g;
    if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) == 0) return g;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &g.minX, &g.maxX, &g.minY, &g.maxY,
                           &g.advance) != 0)
        return GlyphInfo{};
    g.present = true;
    return g;
}

int SdlFontService::Kerning(FontStyle style, int pixelSize, char32_t left, char32_t right) {
    TTF_Font* font = Font(style, pixelSize);
    if (font == nullptr) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(left),
                                          static_cast<Uint32>(right));
}

Image SdlFontService::RenderGlyph(FontStyle style, int pixelSize, char32_t codepoint) {
    GlyphInfo g = Glyph(style, pixelSize, codepoint);
    GlyphBox box = GlyphBoxOf(g);
    // At least one pixel each way, so a glyph without ink, such as a space, still gives a real
    // image.
    Image image(std::max(box.width, 1), std::max(box.height, 1));
    TTF_Font* font = Font(style, pixelSize);
    if (font == nullptr || !HasInk(g)) return image;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint),
                                                      SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return image;
    // RGBA32 means bytes in the order R, G, B, A on either endianness, which is why the copy below
    // reads alpha at offset 3.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (surface == nullptr) return image;
    // SDL_ttf puts the pen at x = max(0, -minX) and the baseline at the ascent.
    const int penX = std::max(0, -g.minX);
    const int baseline = TTF_FontAscent(font);
    SDL_LockSurface(surface);
    for (int y = 0; y < image.height; ++y) {
        int sy = baseline - box.originY + y;
        if (sy < 0 || sy >= surface->h) continue;
        const auto* row = static_cast<const uint8_t*>(surface->pixels) +
                          static_cast<ptrdiff_t>(sy) * surface->pitch;
        for (int x = 0; x < image.width; ++x) {
            // Lines up the two pens: with penX 2 and originX 3, image column 0 falls at -1 and is
            // skipped, and column 1 reads surface column 0.
            int sx = penX - box.originX + x;
            if (sx < 0 || sx >= surface->w) continue;
            uint8_t* p = image.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = row[sx * 4 + 3];
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace platform
