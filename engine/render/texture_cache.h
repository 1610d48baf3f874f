#pragma once
// The textures of one render device: sprites at the sizes they are drawn,
// and text glyphs. A sprite is made into a texture of about the pixel size it
// is drawn at (sizes step by a quarter octave), shrunk from its registered
// pixels or drawn afresh by its generator when larger, so it looks clean
// at any size even with the software renderer's nearest sampling. Textures
// not used for a while are given back to the device.

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/render/sprite.h"
#include "platform/font_service.h"
#include "platform/render_device.h"

namespace engine {

/// How a sprite's colours are drawn.
enum class Material : uint8_t {
    Default,
    Grayscale,  ///< luminance only (locked or unaffordable icons)
};

struct TextureRef {
    platform::TextureId id = platform::kNoTexture;
    int width = 0;
    int height = 0;
};

class TextureCache {
public:
    /// Frames a texture may go unused before it is destroyed.
    static constexpr int kEvictAfterFrames = 300;
    /// Largest side of a sprite texture.
    static constexpr int kMaxTextureSize = 2048;

    /// Neither is owned; both must outlive the cache.
    TextureCache(platform::RenderDevice& device, platform::FontService& fonts);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of `sprite` for drawing it at `scale` output pixels per
    /// sprite pixel (its width is then about `scale` times the sprite's).
    TextureRef ForSprite(const Sprite& sprite, float scale, Material material = Material::Default);

    /// The part `part` (output pixels from the top left) of `sprite` drawn
    /// `width` x `height` pixels from the texture ForSprite gives for
    /// `scale`: a picture larger than the screen copied one texel to a pixel,
    /// without scaling or blending. One such texture is kept a sprite;
    /// another part or size replaces it. Making one gives back the texture
    /// ForSprite made for `scale` (made again if asked for).
    TextureRef ForSpritePart(const Sprite& sprite, float scale, int width, int height,
                             const platform::IntRect& part);

    struct Glyph {
        TextureRef texture;  ///< no texture for a glyph without ink (a space)
        platform::GlyphBox box;
    };
    /// The glyph at `pixelSize` output pixels.
    const Glyph& ForGlyph(platform::FontStyle style, int pixelSize, char32_t codepoint);

    /// Ends a frame: every kEvictAfterFrames frames, destroys what the last
    /// kEvictAfterFrames frames did not use.
    void EndFrame();
    /// Destroys every texture.
    void Clear();
    int Count() const { return static_cast<int>(sprites_.size() + glyphs_.size() + parts_.size()); }

    /// The size step a scale falls in: 2^(step / 4) >= scale.
    static int StepFor(float scale);
    static float StepScale(int step);

private:
    struct SpriteEntry {
        TextureRef texture;
        long long lastUsed = 0;
    };
    struct SizeStep {
        int step = 0;
        int width = 0;
        int height = 0;
    };
    /// The size step and texture size of `sprite` drawn at `scale`.
    static SizeStep SizeFor(const Sprite& sprite, float scale);
    static uint64_t SpriteKey(const Sprite& sprite, int step, Material material);
    /// Makes the pixels of `sprite` at w x h, when the device asks for them.
    static std::function<Image()> SpritePixels(const Sprite& sprite, int w, int h, bool gray);

    struct PartEntry {
        int step = 0;
        int width = 0;
        int height = 0;
        platform::IntRect part;
        TextureRef texture;
        long long lastUsed = 0;
    };
    struct GlyphEntry {
        Glyph glyph;
        long long lastUsed = 0;
    };

    platform::RenderDevice& device_;
    platform::FontService& fonts_;
    std::unordered_map<uint64_t, SpriteEntry> sprites_;  // serial, step, material
    std::unordered_map<uint64_t, GlyphEntry> glyphs_;    // style, size, codepoint
    std::unordered_map<uint64_t, PartEntry> parts_;      // serial
    long long frame_ = 0;
};

}  // namespace engine
