#pragma once
// The drawing device seen from the engine: textures made from images, and a
// frame of textured quads, triangle lists and clip rectangles in output
// pixels (origin top-left, y down). The window back-end draws with SDL's
// renderer; the headless back-end records the calls and rasterises them only
// when someone asks for the pixels.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/backend.h"
#include "platform/image.h"

namespace platform {

/// A texture of one device; 0 is "no texture" (draw the colour alone).
using TextureId = uint32_t;
inline constexpr TextureId kNoTexture = 0;

/// A colour in 8-bit channels; multiplies the texture when drawing.
struct Rgba8 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr bool operator==(const Rgba8&) const = default;
};

enum class BlendMode : uint8_t {
    Alpha,     ///< straight alpha over what is there
    Additive,  ///< adds colour times alpha (glows, sparks)
    /// Replaces what is there, alpha and all: opaque pictures that cover
    /// what they are drawn over (a background) copy without blending.
    Opaque,
};

/// A rectangle in whole output pixels.
struct IntRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr bool operator==(const IntRect&) const = default;
};

/// A rectangle in output pixels or texels.
struct FRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    constexpr bool operator==(const FRect&) const = default;
};

/// One textured (or plain) rectangle, possibly rotated about its centre.
struct QuadDraw {
    TextureId texture = kNoTexture;
    /// Texels of the texture to draw; a width of 0 or less means the whole texture.
    FRect source;
    /// Where, in output pixels, before rotation.
    FRect dest;
    /// Degrees clockwise on screen, about the centre of `dest`.
    float angle = 0;
    bool flipX = false;
    bool flipY = false;
    Rgba8 color;
    BlendMode blend = BlendMode::Alpha;
};

/// A corner of a triangle: output pixels, colour, texture coordinates 0..1.
struct Vertex {
    float x = 0;
    float y = 0;
    Rgba8 color;
    float u = 0;
    float v = 0;
};

/// What a texture is made of. The pixels are asked for when the device
/// needs them (at once for a window, only for a screenshot when recording),
/// so the function must stay callable for the texture's life.
struct TextureDesc {
    int width = 0;
    int height = 0;
    /// Names the texture in recorded draw calls ("obj-atom@64", "glyph U+0041 48px").
    std::string name;
    /// Must return an image of exactly width x height.
    std::function<Image()> pixels;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    /// Short name for logs ("sdl", "sdl-software", "recording").
    virtual const char* Name() const = 0;
    /// Size of the drawing surface in pixels.
    virtual WindowSize OutputSize() const = 0;

    /// Makes a texture; kNoTexture when it cannot (the draw calls then draw nothing for it).
    virtual TextureId CreateTexture(TextureDesc desc) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    /// Starts a frame: the whole surface becomes `clear`, clipping is off.
    /// A device may skip the clear when the frame's first call covers the
    /// whole surface with an opaque quad.
    virtual void BeginFrame(Rgba8 clear) = 0;
    /// Limits drawing to `clip` (output pixels); null switches clipping off.
    virtual void SetClip(const IntRect* clip) = 0;
    virtual void DrawQuad(const QuadDraw& quad) = 0;
    /// Triangles: `indexCount` indices into `vertices` (3 a triangle).
    virtual void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend) = 0;
    /// Ends the frame's drawing (the back-end presents it).
    virtual void EndFrame() {}
    /// False when nobody will see a frame unless one is asked for (a
    /// headless recorder that keeps no frames): the renderer then draws only
    /// the frames a screenshot wants.
    virtual bool WantsEveryFrame() const { return true; }

    /// The pixels of the last frame drawn.
    virtual bool ReadPixels(Image* out, std::string* error) = 0;
    /// Writes the last frame drawn as a PNG file.
    virtual bool SaveScreenshot(const std::string& path, std::string* error) = 0;
};

}  // namespace platform
