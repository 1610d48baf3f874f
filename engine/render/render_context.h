#pragma once
// What renderers draw with during a frame: the current view (world camera
// or UI canvas), the clip rectangle, and calls that take units of the view
// and turn them into the device's pixels and textures.

#include <vector>

#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "platform/render_device.h"

namespace engine {

/// A rectangle in the units of the view: centre, size and rotation
/// (degrees, counter-clockwise).
struct Placement {
    Vec2 center;
    Vec2 size;
    float rotation = 0;
};

/// A corner of a mesh in the units of the view; `uv` runs 0..1 over the
/// sprite from its lower-left corner.
struct MeshVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

/// How a sprite quad is drawn.
struct SpriteStyle {
    Color color = Color::White();
    Material material = Material::Default;
    platform::BlendMode blend = platform::BlendMode::Alpha;
    /// The part of the sprite to draw, 0..1 from its lower-left corner.
    Rect uv{0, 0, 1, 1};
    bool flipX = false;
    bool flipY = false;
};

platform::Rgba8 ToRgba8(Color c);

class RenderContext {
public:
    RenderContext(platform::RenderDevice& device, TextureCache& textures);

    platform::RenderDevice& Device() { return device_; }
    TextureCache& Textures() { return textures_; }

    void SetView(const ViewTransform& view) { view_ = view; }
    const ViewTransform& View() const { return view_; }
    float PixelsPerUnit() const { return view_.pixelsPerUnit; }

    /// Multiplies the alpha of everything the UI draws (canvas groups).
    float alpha = 1;

    /// A sprite, or a plain rectangle of the colour when `sprite` is null.
    void DrawSprite(const Sprite* sprite, const Placement& where, const SpriteStyle& style);
    /// A sprite cut in nine by its border: corners keep their size, edges
    /// and middle stretch. `borderScale` scales the border (units per pixel
    /// of the sprite's border).
    void DrawSliced(const Sprite& sprite, const Placement& where, const SpriteStyle& style,
                    float borderScale);
    /// Triangles of a sprite (or of plain colours when `sprite` is null).
    /// `texelScale` is output pixels per sprite pixel, for choosing its texture.
    void DrawMesh(const Sprite* sprite, float texelScale, const std::vector<MeshVertex>& vertices,
                  const std::vector<int>& indices, Material material = Material::Default,
                  platform::BlendMode blend = platform::BlendMode::Alpha);
    /// `texture` one texel to an output pixel over `at` (output pixels),
    /// untinted: the device copies opaque texels without blending, and an
    /// opaque copy over the whole screen stands in for the frame's clear.
    void DrawCopy(const TextureRef& texture, platform::IntRect at);
    /// One glyph rendered at `pixelSize`, its pen at `pen` (units), drawn
    /// `stretch` output pixels per glyph pixel and turned by `rotation`.
    void DrawGlyph(platform::FontStyle style, int pixelSize, char32_t codepoint, Vec2 pen,
                   float stretch, float rotation, Color color);

    /// Clips to `area` (units of the view, axis-aligned) within the current clip.
    void PushClip(const Rect& area);
    void PopClip();
    /// The current clip in output pixels.
    const platform::IntRect& Clip() const { return clips_.back(); }
    /// Starts the frame's clip stack at `screen` (the letterboxed viewport).
    void ResetClip(const platform::IntRect& screen);
    /// False when a circle of `radius` units about `center` lies outside the clip.
    bool IsVisible(Vec2 center, float radius) const;

    int DrawCalls() const { return drawCalls_; }

private:
    /// DrawSprite with the texture chosen for `texelScale` output pixels per
    /// sprite pixel (0: for the size it is drawn at).
    void DrawSpriteAt(const Sprite* sprite, const Placement& where, const SpriteStyle& style,
                      float texelScale);
    void ApplyClip();

    platform::RenderDevice& device_;
    TextureCache& textures_;
    ViewTransform view_;
    std::vector<platform::IntRect> clips_;
    std::vector<platform::Vertex> scratch_;
    int drawCalls_ = 0;
};

}  // namespace engine
