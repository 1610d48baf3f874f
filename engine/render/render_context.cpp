/*
 * Turns drawing requests in world units into device quads and triangles in output pixels. Most
 * calls map positions through view_, multiply the colour's alpha by the context's alpha, fetch a
 * texture from the cache and submit one device call, counted in drawCalls_. The top of clips_ is
 * both the device's clip and the rectangle that sprites and glyphs are culled against. ResetClip
 * must supply the real screen before drawing, and each PushClip needs a matching PopClip.
 */
#include "engine/render/render_context.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Values outside 0..1 are clamped rather than wrapped: 0.5 becomes 128 and 1.2 becomes 255.
platform::Rgba8 ToRgba8(Color c) {
    // Rounds half up, as lround does for these non-negative values, without the library call.
    auto byte = [](float v) {
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

RenderContext::RenderContext(platform::RenderDevice& device, TextureCache& textures)
    : device_(device), textures_(textures) {
    // A placeholder so that clips_.back() is valid before the first ResetClip.
    clips_.push_back({0, 0, 1, 1});
}

// Drops any clips still pushed and restarts the draw call count.
void RenderContext::ResetClip(const platform::IntRect& screen) {
    clips_.assign(1, screen);
    drawCalls_ = 0;
    ApplyClip();
}

// Every change to the stack ends here, so the device clip follows its top entry.
void RenderContext::ApplyClip() {
    device_.SetClip(&clips_.back());
}

void RenderContext::PushClip(const Rect& area) {
    // World y points up and screen y down, so the upper left corner of the area uses yMax. The
    // minimum and maximum below accept the two corners in either order.
    Vec2 a = view_.ToScreen({area.xMin(), area.yMax()});
    Vec2 b = view_.ToScreen({area.xMax(), area.yMin()});
    const platform::IntRect& cur = clips_.back();
    int x0 = std::max(cur.x, static_cast<int>(std::lround(std::min(a.x, b.x))));
    int y0 = std::max(cur.y, static_cast<int>(std::lround(std::min(a.y, b.y))));
    int x1 = std::min(cur.x + cur.w, static_cast<int>(std::lround(std::max(a.x, b.x))));
    int y1 = std::min(cur.y + cur.h, static_cast<int>(std::lround(std::max(a.y, b.y))));
    // Clips only ever narrow: an area over 80..150 inside a clip of 0..100 leaves 80 with width
    // 20. Areas that do not overlap give size zero but are still pushed, so that PopClip stays
    // balanced. The reference cur must not be used after this line, since push_back may move the
    // storage.
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    ApplyClip();
}

void RenderContext::PopClip() {
    // The bottom entry, the screen, is never removed.
    if (clips_.size() > 1) clips_.pop_back();
    ApplyClip();
}

// Tests the square around the circle, so something just past a corner of the clip may still count
// as visible. An empty clip hides everything.
bool RenderContext::IsVisible(Vec2 center, float radius) const {
    const platform::IntRect& c = clips_.back();
    if (c.w <= 0 || c.h <= 0) return false;
    Vec2 s = view_.ToScreen(center);
    float r = radius * view_.pixelsPerUnit;
    return s.x + r >= c.x && s.x - r <= c.x + c.w && s.y + r >= c.y && s.y - r <= c.y + c.h;
}

void RenderContext::DrawSprite(const Sprite* sprite, const Placement& where,
                               const SpriteStyle& style) {
    // A texel scale of 0 lets DrawSpriteAt choose the texture resolution from the size on screen.
    DrawSpriteAt(sprite, where, style, 0);
}

void RenderContext::DrawSpriteAt(const Sprite* sprite, const Placement& where,
                                 const SpriteStyle& style, float texelScale) {
    const float ppu = view_.pixelsPerUnit;
    const float wPx = std::fabs(where.size.x) * ppu;
    const float hPx = std::fabs(where.size.y) * ppu;
    if (wPx < 0.05f || hPx < 0.05f || style.color.a * alpha <= 0.002f) return;
    // Half the diagonal covers the quad at any rotation, so turned sprites are not culled early.
    if (!IsVisible(where.center,
                   0.5f * std::sqrt(where.size.x * where.size.x + where.size.y * where.size.y)))
        return;

    platform::QuadDraw q;
    Color c = style.color;
    c.a *= alpha;
    q.color = ToRgba8(c);
    q.blend = style.blend;
    Vec2 s = view_.ToScreen(where.center);
    q.dest = {s.x - wPx * 0.5f, s.y - hPx * 0.5f, wPx, hPx};
    // The sign changes because the y axis is flipped between world and screen.
    q.angle = -where.rotation;
    // A negative size mirrors the sprite, and together with the style's flip the two cancel out.
    q.flipX = style.flipX != (where.size.x < 0);
    q.flipY = style.flipY != (where.size.y < 0);
    // Without a sprite the quad is submitted with no texture assigned, carrying just its colour
    // and blend mode.
    if (sprite != nullptr) {
        // Texture pixels per sprite pixel, for the part of the sprite shown.
        const float uvW = std::max(style.uv.width, 1e-4f);
        const float uvH = std::max(style.uv.height, 1e-4f);
        // The more stretched axis decides, so neither runs short of texels. A sprite 64 wide drawn
        // 128 pixels wide asks for scale 2, or 4 if uv shows only half its width.
        const float scale = texelScale > 0 ? texelScale
                                           : std::max(wPx / (sprite->Width() * uvW),
                                                      hPx / (sprite->Height() * uvH));
        TextureRef t = textures_.ForSprite(*sprite, scale, style.material);
        if (t.id == platform::kNoTexture) return;
        q.texture = t.id;
        // uv has its origin at the lower left; texels at the top left.
        q.source = {style.uv.x * t.width, (1 - style.uv.yMax()) * t.height,
                    style.uv.width * t.width, style.uv.height * t.height};
    }
    device_.DrawQuad(q);
    ++drawCalls_;
}

void RenderContext::DrawSliced(const Sprite& sprite, const Placement& where,
                               const SpriteStyle& style, float borderScale) {
    // Splits the sprite into a 3 by 3 grid in which corners keep their size, edges stretch along
    // one axis and the middle along both.
    const SpriteBorder& b = sprite.Border();
    if (b.IsZero() || where.rotation != 0) {
        // Turned panels are rare: draw them stretched.
        DrawSprite(&sprite, where, style);
        return;
    }
    const float w = std::fabs(where.size.x);
    const float h = std::fabs(where.size.y);
    float l = b.left * borderScale, r = b.right * borderScale, bt = b.bottom * borderScale,
          t = b.top * borderScale;
    // A rectangle smaller than its borders shrinks them evenly.
    if (l + r > w && l + r > 0) {
        // With a width of 10 and borders of 12 and 8, k is 0.5 and they become 6 and 4; the middle
        // column is then empty and gets skipped.
        float k = w / (l + r);
        l *= k;
        r *= k;
    }
    if (bt + t > h && bt + t > 0) {
        float k = h / (bt + t);
        bt *= k;
        t *= k;
    }
    const float x0 = where.center.x - w / 2;
    const float y0 = where.center.y - h / 2;
    const float xs[4] = {x0, x0 + l, x0 + w - r, x0 + w};
    // Rows run from the bottom up, in the same order as vs, because both world y and uv start at
    // the bottom.
    const float ys[4] = {y0, y0 + bt, y0 + h - t, y0 + h};
    const float sw = static_cast<float>(sprite.Width());
    const float sh = static_cast<float>(sprite.Height());
    // One texture for the nine parts, the one whose texels the corners show
    // one to a pixel: a stretched middle chose by its own stretch would ask
    // for the sprite painted screen-wide (a panel of 1800 pixels, 13 MB, for
    // a gradient that looks the same from a small one).
    const float texelScale = std::max(borderScale, 0.0f) * view_.pixelsPerUnit;
    const float us[4] = {0, b.left / sw, 1 - b.right / sw, 1};
    const float vs[4] = {0, b.bottom / sh, 1 - b.top / sh, 1};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            const float cw = xs[ix + 1] - xs[ix];
            const float ch = ys[iy + 1] - ys[iy];
            if (cw <= 0 || ch <= 0) continue;
            SpriteStyle part = style;
            part.uv = {us[ix], vs[iy], us[ix + 1] - us[ix], vs[iy + 1] - vs[iy]};
            // Borders that meet leave no middle to stretch: stretch the texel where they meet.
            if (part.uv.width <= 0)
                part.uv = {part.uv.x - 0.5f / sw, part.uv.y, 1 / sw, part.uv.height};
            // In a sprite 16 high with borders of 8 and 8, the middle becomes the one-texel strip
            // from 7.5 to 8.5.
            if (part.uv.height <= 0)
                part.uv = {part.uv.x, part.uv.y - 0.5f / sh, part.uv.width, 1 / sh};
            DrawSpriteAt(&sprite, {{xs[ix] + cw / 2, ys[iy] + ch / 2}, {cw, ch}, 0}, part,
                         texelScale);
        }
}

// Submits the whole mesh as one call without culling. The indices are passed on unchanged, so each
// must refer to an entry of vertices.
void RenderContext::DrawMesh(const Sprite* sprite, float texelScale,
                             const std::vector<MeshVertex>& vertices,
                             const std::vector<int>& indices, Material material,
                             platform::BlendMode blend) {
    if (vertices.empty() || indices.empty()) return;
    TextureRef t;
    if (sprite != nullptr) {
        t = textures_.ForSprite(*sprite, texelScale, material);
        if (t.id == platform::kNoTexture) return;
    }
    // The buffer is a member, so its storage is reused from one mesh to the next.
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vec2 s = view_.ToScreen(vertices[i].position);
        Color c = vertices[i].color;
        c.a *= alpha;
        // v is flipped because mesh uv starts at the bottom and texture rows at the top.
        scratch_[i] = {s.x, s.y, ToRgba8(c), vertices[i].uv.x, 1 - vertices[i].uv.y};
    }
    device_.DrawTriangles(t.id, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
                          static_cast<int>(indices.size()), blend);
    ++drawCalls_;
}

// Copies texels one to one from the texture's top left corner. The target is already in output
// pixels, so neither the view nor the context's alpha applies.
void RenderContext::DrawCopy(const TextureRef& texture, platform::IntRect at) {
    if (texture.id == platform::kNoTexture || at.w <= 0 || at.h <= 0) return;
    platform::QuadDraw q;
    q.texture = texture.id;
    q.source = {0, 0, static_cast<float>(at.w), static_cast<float>(at.h)};
    q.dest = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
              static_cast<float>(at.h)};
    device_.DrawQuad(q);
    ++drawCalls_;
}

void RenderContext::DrawGlyph(platform::FontStyle style, int pixelSize, char32_t codepoint,
                              Vec2 pen, float stretch, float rotation, Color color) {
    const TextureCache::Glyph& g = textures_.ForGlyph(style, pixelSize, codepoint);
    if (g.texture.id == platform::kNoTexture) return;
    color.a *= alpha;
    if (color.a <= 0.002f) return;
    // Offset of the box centre from the pen, in output pixels (y down), turned with the text.
    const float dx = (g.box.width * 0.5f - g.box.originX) * stretch;
    const float dy = (g.box.height * 0.5f - g.box.originY) * stretch;
    // Rotation is in degrees, negated for the downward y axis; the offset must turn by the same
    // angle as the quad or letters would leave their baseline.
    const float rad = -rotation * kDeg2Rad;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    Vec2 s = view_.ToScreen(pen);
    const float cx = s.x + dx * cs - dy * sn;
    const float cy = s.y + dx * sn + dy * cs;
    const float w = g.box.width * stretch;
    const float h = g.box.height * stretch;
    const platform::IntRect& clip = clips_.back();
    // Half of width plus height is at least half the diagonal, so this bound holds at any rotation
    // without a square root.
    const float r = 0.5f * (w + h);
    if (cx + r < clip.x || cx - r > clip.x + clip.w || cy + r < clip.y || cy - r > clip.y + clip.h)
        return;
    platform::QuadDraw q;
    q.texture = g.texture.id;
    q.dest = {cx - w / 2, cy - h / 2, w, h};
    // Turned or stretched glyphs keep their fractional position, as they are resampled anyway.
    if (rotation == 0 && stretch == 1) {
        // Whole pixels keep unscaled text sharp.
        q.dest.x = std::round(q.dest.x);
        q.dest.y = std::round(q.dest.y);
    }
    q.angle = -rotation;
    q.color = ToRgba8(color);
    device_.DrawQuad(q);
    ++drawCalls_;
}

}  // namespace engine
