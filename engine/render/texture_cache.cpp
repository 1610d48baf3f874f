/*
 * Supplies device textures for sprites, for parts of sprites copied at output size, and for
 * glyphs. Sprite scales are rounded to quarter powers of two, so small changes of size reuse a
 * texture. Each entry records the frame of its last use, which lookups refresh and EndFrame
 * compares when it evicts. Textures are described by a callback that makes their pixels, not by
 * the pixels themselves. The cache destroys what it created, so the device must outlive it.
 */
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/image_ops.h"

namespace engine {
namespace {

// The pixels to shrink into w x h: drawn afresh at twice that size when the
// registered size is much larger (quicker, and as clean), else the registered pixels.
Image Supersampled(const SpriteSource& source, int w, int h) {
    // Twice the larger of the two ratios, capped at the registered size. Shrinking 1000 x 1000 to
    // 100 x 100 gives 0.2, so 200 x 200 is drawn; shrinking it to 600 x 600 gives 1 and uses the
    // registered pixels.
    const float k = std::min(1.0f, 2.0f * std::max(static_cast<float>(w) / source.Width(),
                                                   static_cast<float>(h) / source.Height()));
    const int sw = std::max(1, static_cast<int>(std::lround(source.Width() * k)));
    const int sh = std::max(1, static_cast<int>(std::lround(source.Height() * k)));
    // Pixels that were already generated are used whatever the ratio, as they cost no further
    // drawing.
    if (k >= 1 || (sw == source.Width() && sh == source.Height()) || source.IsGenerated())
        return source.Pixels();
    return source.PixelsAt(sw, sh);
}

}  // namespace

TextureCache::TextureCache(platform::RenderDevice& device, platform::FontService& fonts)
    : device_(device), fonts_(fonts) {}

TextureCache::~TextureCache() {
    Clear();
}

int TextureCache::StepFor(float scale) {
    // Written as a negation so that NaN ends here too, along with zero and negative scales.
    if (!(scale > 0)) return -64;
    // Rounds up, so the texture is rarely smaller than what is drawn: 0.6 gives -2.95, hence step
    // -2, a scale of about 0.71. The small subtraction keeps a scale a hair above a step, such as
    // 1.0001, from moving up to the next one.
    return std::clamp(static_cast<int>(std::ceil(std::log2(scale) * 4.0f - 1e-3f)), -64, 64);
}

float TextureCache::StepScale(int step) {
    return std::exp2(static_cast<float>(step) / 4.0f);
}

TextureCache::SizeStep TextureCache::SizeFor(const Sprite& sprite, float scale) {
    const int maxSide = std::max(sprite.Width(), sprite.Height());
    if (maxSide <= 0) return {};
    // No bigger than the device limit, no smaller than 2 pixels.
    int step = StepFor(scale);
    while (step > -64 && maxSide * StepScale(step) > kMaxTextureSize) --step;
    while (step < 64 && maxSide * StepScale(step) < 2) ++step;
    const float s = StepScale(step);
    // Step 0 takes the registered size itself, which SpritePixels serves without resampling.
    // Otherwise both sides are rounded, and a thin side keeps at least one pixel: 100 x 50 at step
    // -2 becomes 71 x 35.
    const int w =
        step == 0 ? sprite.Width() : std::max(1, static_cast<int>(std::lround(sprite.Width() * s)));
    const int h = step == 0 ? sprite.Height()
                            : std::max(1, static_cast<int>(std::lround(sprite.Height() * s)));
    return {step, w, h};
}

uint64_t TextureCache::SpriteKey(const Sprite& sprite, int step, Material material) {
    // Bit 0 is the material, the step sits above it, raised by 64 to lose its sign, and the serial
    // starts at bit 8. Serial 3 at step -2 without grayscale gives 768 + 124 = 892.
    return (sprite.Serial() << 8) | (static_cast<uint64_t>(step + 64) << 1) |
           (material == Material::Grayscale ? 1u : 0u);
}

std::function<Image()> TextureCache::SpritePixels(const Sprite& sprite, int w, int h, bool gray) {
    // Holds a share of the source and not the sprite, so the callback still works after the sprite
    // is replaced in the registry.
    return [source = sprite.Source(), w, h, gray]() {
        Image image;
        if (w == source->Width() && h == source->Height())
            image = source->Pixels();
        else if (w < source->Width() || h < source->Height())
            image = Resample(Supersampled(*source, w, h), w, h);
        else
            image = source->PixelsAt(w, h);  // larger than registered: drawn afresh, stays crisp
        // Works on this callback's own copy, so the pixels kept by the source stay in colour.
        if (gray) MakeGrayscale(image);
        return image;
    };
}

TextureRef TextureCache::ForSprite(const Sprite& sprite, float scale, Material material) {
    const SizeStep size = SizeFor(sprite, scale);
    if (size.width <= 0) return {};
    const uint64_t key = SpriteKey(sprite, size.step, material);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }

    const int w = size.width;
    const int h = size.height;
    platform::TextureDesc desc;
    desc.width = w;
    desc.height = h;
    desc.name = sprite.Name() + "@" + std::to_string(std::max(w, h)) +
                (material == Material::Grayscale ? "-gray" : "");
    desc.pixels = SpritePixels(sprite, w, h, material == Material::Grayscale);
    TextureRef ref{device_.CreateTexture(std::move(desc)), w, h};
    sprites_[key] = {ref, frame_};
    return ref;
}

// Gives one rectangle of the sprite as it looks when stretched to `width` x `height` output
// pixels, one texel to a pixel. `part` is measured in that stretched picture and must lie wholly
// inside it, or the result is empty.
TextureRef TextureCache::ForSpritePart(const Sprite& sprite, float scale, int width, int height,
                                       const platform::IntRect& part) {
    if (width <= 0 || height <= 0 || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 ||
        part.x + part.w > width || part.y + part.h > height)
        return {};
    const SizeStep size = SizeFor(sprite, scale);
    if (size.width <= 0) return {};
    // One copy is kept per sprite: a different step, stretched size or part replaces it.
    PartEntry& entry = parts_[sprite.Serial()];
    entry.lastUsed = frame_;
    if (entry.texture.id != platform::kNoTexture && entry.step == size.step &&
        entry.width == width && entry.height == height && entry.part == part)
        return entry.texture;
    // Has to come before the entry is overwritten, which would lose the old id.
    if (entry.texture.id != platform::kNoTexture) device_.DestroyTexture(entry.texture.id);
    entry = {size.step, width, height, part, {}, frame_};
    // The stretched texture is given back before its copy is made: a still
    // picture is drawn from the copy alone, and one that moves again (a zoom
    // or a fade, minutes apart) is painted afresh, as it would be anyway once
    // unused for kEvictAfterFrames. A screen-sized picture's texels and the
    // device's copy of them are 16 MB the window would hold for nothing.
    if (auto stretched = sprites_.find(SpriteKey(sprite, size.step, Material::Default));
        stretched != sprites_.end()) {
        // A texture that ForSprite returned for this step in the default material must not be used
        // after this. The grayscale one has another key and stays.
        device_.DestroyTexture(stretched->second.texture.id);
        sprites_.erase(stretched);
    }

    platform::TextureDesc desc;
    desc.width = part.w;
    desc.height = part.h;
    desc.name = sprite.Name() + "@" + std::to_string(std::max(size.width, size.height)) + "+" +
                std::to_string(part.x) + "," + std::to_string(part.y) + "/" + std::to_string(width);
    // The texels of the texture ForSprite makes at this scale, nearest
    // sampled as the renderer would stretch them: the picture does not
    // change when its copy takes over from the stretched texture.
    desc.pixels = [pixels = SpritePixels(sprite, size.width, size.height, false), width, height,
                   part]() {
        const Image texels = pixels();
        Image image(part.w, part.h);
        // The columns are the same for every row, so they are worked out once. Each pixel is
        // sampled at its centre in whole numbers: with 4 texels over a width of 10, pixel 2 reads
        // texel 5 * 4 / 20 = 1 and pixel 9 reads 19 * 4 / 20 = 3.
        std::vector<int> columns(static_cast<size_t>(part.w));
        for (int x = 0; x < part.w; ++x)
            columns[static_cast<size_t>(x)] =
                std::min(texels.width - 1, (2 * (part.x + x) + 1) * texels.width / (2 * width));
        for (int y = 0; y < part.h; ++y) {
            const int row =
                std::min(texels.height - 1, (2 * (part.y + y) + 1) * texels.height / (2 * height));
            uint8_t* out = image.At(0, y);
            for (int x = 0; x < part.w; ++x, out += 4)
                std::copy_n(texels.At(columns[static_cast<size_t>(x)], row), 4, out);
        }
        return image;
    };
    entry.texture = {device_.CreateTexture(std::move(desc)), part.w, part.h};
    return entry.texture;
}

const TextureCache::Glyph& TextureCache::ForGlyph(platform::FontStyle style, int pixelSize,
                                                  char32_t codepoint) {
    // Clamped before the key is built, so requests for 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The codepoint fills the low 24 bits, enough for all of Unicode, the size starts at bit 24
    // and the style at bit 40.
    const uint64_t key = (static_cast<uint64_t>(style) << 40) |
                         (static_cast<uint64_t>(pixelSize) << 24) |
                         (static_cast<uint64_t>(codepoint) & 0xFFFFFF);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) {
        it->second.lastUsed = frame_;
        return it->second.glyph;
    }
    platform::GlyphInfo info = fonts_.Glyph(style, pixelSize, codepoint);
    GlyphEntry entry;
    entry.lastUsed = frame_;
    entry.glyph.box = platform::GlyphBoxOf(info);
    // A glyph without ink, such as a space, is still stored with its box but gets no texture, so
    // the font is not asked for it again.
    if (platform::HasInk(info)) {
        platform::TextureDesc desc;
        desc.width = entry.glyph.box.width;
        desc.height = entry.glyph.box.height;
        char name[48];
        std::snprintf(name, sizeof name, "glyph U+%04X %dpx%s", static_cast<unsigned>(codepoint),
                      pixelSize, style == platform::FontStyle::Bold ? " bold" : "");
        desc.name = name;
        // Keeps a pointer to the font service, which must therefore live as long as the device may
        // call this.
        desc.pixels = [fonts = &fonts_, style, pixelSize, codepoint]() {
            return fonts->RenderGlyph(style, pixelSize, codepoint);
        };
        entry.glyph.texture = {device_.CreateTexture(std::move(desc)), entry.glyph.box.width,
                               entry.glyph.box.height};
    }
    // The reference points into the map, so callers must not hold it past EndFrame or Clear, which
    // may erase the entry.
    return glyphs_.emplace(key, entry).first->second.glyph;
}

void TextureCache::EndFrame() {
    ++frame_;
    // Sweeping only once per period lets an unused texture last between one and two periods. If
    // the period were 100, one last used in frame 99 would go at 200, but one last used in frame
    // 100 would stay until 300.
    if (frame_ % kEvictAfterFrames != 0) return;
    const long long oldest = frame_ - kEvictAfterFrames;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (it->second.lastUsed < oldest) {
            device_.DestroyTexture(it->second.texture.id);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = parts_.begin(); it != parts_.end();) {
        if (it->second.lastUsed < oldest) {
            device_.DestroyTexture(it->second.texture.id);
            it = parts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        if (it->second.lastUsed < oldest) {
            device_.DestroyTexture(it->second.glyph.texture.id);
            it = glyphs_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    // The ids are handed back before the maps are emptied, since nothing else in the cache records
    // them. Later lookups fill the maps afresh.
    for (auto& [key, e] : sprites_) device_.DestroyTexture(e.texture.id);
    for (auto& [key, e] : glyphs_) device_.DestroyTexture(e.glyph.texture.id);
    for (auto& [key, e] : parts_) device_.DestroyTexture(e.texture.id);
    parts_.clear();
    sprites_.clear();
    glyphs_.clear();
}

}  // namespace engine
