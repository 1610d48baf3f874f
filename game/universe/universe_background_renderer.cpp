/*
 * Draws a background picture in one of two ways. Draw works out the enlarged rectangle from
 * DrawnRect and first offers it to DrawCopy, which succeeds only for an opaque picture and
 * normally waits until it has stood still. Otherwise Draw cuts the rectangle to the clip area and
 * sends a small textured grid. The steadiness state is carried from frame to frame, so DrawCopy
 * has to be called on every drawn frame for its count to mean anything.
 */
#include "game/universe/universe_background_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_context.h"
#include "game/universe/universe_background.h"

namespace game {

engine::Rect UniverseBackgroundRenderer::DrawnRect() const {
    const engine::Transform& t = transform();
    if (background == nullptr || background->BackgroundImage.sprite == nullptr)
        return {t.position().x, t.position().y, 0, 0};
    const engine::Vec2 local = background->BackgroundImage.sprite->WorldSize();
    // How much larger than its scale says the picture is drawn, so that at
    // the smallest scale of its range the unfaded middle still fills the area.
    const float band = 2 * kFadedEdge * std::min(local.x, local.y);
    const float smallest = std::min(background->Config.ScaleStart, background->Config.ScaleEnd);
    float cover = 1;
    // Guards the divisions below: without a positive scale and an unfaded middle, cover stays 1.
    if (smallest > 0 && local.x > band && local.y > band)
        cover = std::max({1.0f, coverSize.x / ((local.x - band) * smallest),
                          coverSize.y / ((local.y - band) * smallest)});
    const engine::Vec2 scale = t.lossyScale();
    const engine::Vec2 size{local.x * scale.x * cover, local.y * scale.y * cover};
    const engine::Vec2 origin = t.position() - size * 0.5f;
    return {origin.x, origin.y, size.x, size.y};
}

void UniverseBackgroundRenderer::Draw(engine::RenderContext& context) {
    if (background == nullptr) return;
    const UniverseBackground::ImageValues& image = background->BackgroundImage;
    if (!image.visible || image.sprite == nullptr || image.alpha <= 0.002f) return;

    const engine::Rect drawn = DrawnRect();
    const engine::Vec2 size{drawn.width, drawn.height};
    const engine::Vec2 origin{drawn.x, drawn.y};
    if (size.x <= 0 || size.y <= 0) return;

    // The texture of the picture at scale 1 on this screen.
    const float texelScale = context.PixelsPerUnit() / image.sprite->PixelsPerUnit();
    if (DrawCopy(context, origin, size, image.alpha, texelScale)) return;

    // Only the part on screen, in a few cells: the software rasteriser
    // mis-draws textured triangles that reach far beyond the screen.
    const platform::IntRect& clip = context.Clip();
    const engine::ViewTransform& view = context.View();
    // Screen y grows downward and world y upward, so the clip's bottom edge gives a, the lower
    // left world corner, and its top edge gives b, the upper right.
    const engine::Vec2 a =
        view.FromScreen({static_cast<float>(clip.x), static_cast<float>(clip.y + clip.h)});
    const engine::Vec2 b =
        view.FromScreen({static_cast<float>(clip.x + clip.w), static_cast<float>(clip.y)});
    const float x0 = std::max(origin.x, a.x), x1 = std::min(origin.x + size.x, b.x);
    const float y0 = std::max(origin.y, a.y), y1 = std::min(origin.y + size.y, b.y);
    if (x1 <= x0 || y1 <= y0) return;
    const engine::Color color = engine::Color::White().WithAlpha(std::min(image.alpha, 1.0f));
    constexpr int kCells = 4;
    vertices_.clear();
    indices_.clear();
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            const engine::Vec2 p{x0 + (x1 - x0) * i / kCells, y0 + (y1 - y0) * j / kCells};
            // Texture coordinates are measured from the whole picture's origin, not from the
            // visible part, so cropping does not shift or stretch the image.
            vertices_.push_back({p, color, {(p.x - origin.x) / size.x, (p.y - origin.y) / size.y}});
        }
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            // Each row has kCells + 1 = 5 vertices. The cell at i = 2, j = 1 starts at v = 7 and
            // gives the triangles 7, 8, 13 and 7, 13, 12, which share the diagonal.
            const int v = j * (kCells + 1) + i;
            indices_.insert(indices_.end(),
                            {v, v + 1, v + kCells + 2, v, v + kCells + 2, v + kCells + 1});
        }
    context.DrawMesh(image.sprite, texelScale, vertices_, indices_);
}

bool UniverseBackgroundRenderer::DrawCopy(engine::RenderContext& context, engine::Vec2 origin,
                                          engine::Vec2 size, float alpha, float texelScale) {
    // True for the very first call only, even if that call then returns false below.
    const bool first = !seenBefore_;
    seenBefore_ = true;
    const platform::IntRect& clip = context.Clip();
    const engine::Vec2 topLeft = context.View().ToScreen({origin.x, origin.y + size.y});
    const float ppu = context.PixelsPerUnit();
    const int left = static_cast<int>(std::lround(topLeft.x));
    const int top = static_cast<int>(std::lround(topLeft.y));
    const int width = static_cast<int>(std::lround(size.x * ppu));
    const int height = static_cast<int>(std::lround(size.y * ppu));
    // The part of the picture on screen, in output pixels.
    const int x0 = std::max(left, clip.x);
    const int y0 = std::max(top, clip.y);
    const int x1 = std::min(left + width, clip.x + clip.w);
    const int y1 = std::min(top + height, clip.y + clip.h);
    // A copy cannot blend, so both the picture and the context must be practically opaque. Falling
    // short, or having nothing on screen, restarts the wait.
    if (alpha < 0.999f || context.alpha < 0.999f || x1 <= x0 || y1 <= y0) {
        steadyFrames_ = 0;
        return false;
    }
    // The part is relative to the picture's own top left: with left at -100 and the clip starting
    // at 0, it begins at x = 100. A pan therefore counts as movement whenever it changes the
    // visible part.
    const Steady now{
        background->BackgroundImage.sprite, width, height, {x0 - left, y0 - top, x1 - x0, y1 - y0}};
    steadyFrames_ = now == steady_ ? steadyFrames_ + 1 : 0;
    steady_ = now;
    // A change sets the count to 0, so the copy starts on the third unchanged frame after it. Two
    // cases skip the wait: the first call, and a return to exactly what was last copied.
    if (steadyFrames_ < kSteadyFrames && !first && now != copied_) return false;
    const engine::TextureRef texture =
        context.Textures().ForSpritePart(*now.sprite, texelScale, width, height, now.part);
    // Without a texture the caller falls back to the mesh, and copied_ still describes the last
    // copy that was really drawn.
    if (texture.id == platform::kNoTexture) return false;
    copied_ = now;
    context.DrawCopy(texture, {x0, y0, x1 - x0, y1 - y0});
    return true;
}

}  // namespace game
