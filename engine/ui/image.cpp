/*
 * Draws a sprite, or a plain colour without one, in the element's rectangle. Depending on the
 * type, DrawGraphic trims or fits the rectangle and its texture window and ends in a single sprite
 * draw; sliced sprites and partly filled radial ones leave early by their own draw calls.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || sprite == nullptr) return;
    // The anchors are brought together first, because the size delta equals the full size just
    // when they do not stretch with the parent.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite->WorldSize());
}

void Image::DrawGraphic(RenderContext& context) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    Rect rect = rt->rect();
    SpriteStyle style;
    style.color = DrawColor();
    style.material = material;

    // A sliced image without a sprite has no borders to keep and falls through to the plain draw.
    if (type == Type::Sliced && sprite != nullptr) {
        const Vec2 scale = transform().lossyScale();
        // Canvas units per sprite pixel for the borders: scale 2 at 100 pixels per unit gives
        // 0.02. The lower bound on the multiplier prevents a division by zero.
        const float borderScale = std::fabs(scale.x) / (sprite->PixelsPerUnit() *
                                                        std::max(pixelsPerUnitMultiplier, 1e-3f));
        context.DrawSliced(*sprite, PlacementOf(rect), style, borderScale);
        return;
    }
    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Radial360) {
            // A full turn covers the whole rectangle, so it takes the plain draw below instead of
            // a fan.
            if (amount < 1) {
                DrawRadial(context, rect, style);
                return;
            }
        } else if (fillMethod == FillMethod::Horizontal) {
            const bool fromRight = fillOrigin == kOriginRight;
            const float w = rect.width * amount;
            // Rectangle and texture window are cut by the same fraction, so the sprite is revealed
            // rather than squeezed. A quarter of a 200 wide image from the right is its last 50
            // units, with the texture from 0.75 on.
            rect = {fromRight ? rect.xMax() - w : rect.x, rect.y, w, rect.height};
            style.uv = {fromRight ? 1 - amount : 0, 0, amount, 1};
        } else {
            const bool fromTop = fillOrigin == kOriginTop || fillOrigin == kOriginRight;
            const float h = rect.height * amount;
            rect = {rect.x, fromTop ? rect.yMax() - h : rect.y, rect.width, h};
            style.uv = {0, fromTop ? 1 - amount : 0, 1, amount};
        }
    } else if (preserveAspect && sprite != nullptr && sprite->Width() > 0 && sprite->Height() > 0) {
        const float aspect =
            static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
        Vec2 c = rect.Center();
        float w = rect.width;
        float h = rect.height;
        // Shrinks the side that is too long and keeps the centre: a square sprite in a 200 by 100
        // rectangle is drawn 100 by 100.
        if (w / std::max(h, 1e-4f) > aspect)
            w = h * aspect;
        else
            h = w / aspect;
        rect = {c.x - w / 2, c.y - h / 2, w, h};
    }
    context.DrawSprite(sprite, PlacementOf(rect), style);
}

void Image::DrawRadial(RenderContext& context, const Rect& rect, const SpriteStyle& style) {
    // A fan from the centre: from the origin direction, `fillAmount` of a
    // turn, clockwise or not. Each corner's texture coordinate follows its
    // position, so the sprite is revealed, not squeezed.
    static const float kStartAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStartAngle[std::clamp(fillOrigin, 0, 3)] * kDeg2Rad;
    const float sweep =
        std::clamp(fillAmount, 0.0f, 1.0f) * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
    // 48 steps for a full turn, so a quarter gets 12; small fills still get 3.
    const int steps = std::max(3, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * 48)));
    const Transform& t = transform();
    auto vertexAt = [&](Vec2 local) {
        Vec2 uv{(local.x - rect.x) / std::max(rect.width, 1e-4f),
                (local.y - rect.y) / std::max(rect.height, 1e-4f)};
        return MeshVertex{t.TransformPoint(local), style.color, uv};
    };
    // Points on the rectangle's edge in a direction from its centre.
    auto edgePoint = [&](float angle) {
        Vec2 c = rect.Center();
        Vec2 d{std::cos(angle), std::sin(angle)};
        float hx = rect.width * 0.5f;
        float hy = rect.height * 0.5f;
        // The nearer of the two edges along the ray ends it. In a 200 by 100 rectangle at 45
        // degrees the distances are about 141 and 71, so the point is 50 right and 50 up from the
        // centre. Directions almost parallel to an edge skip that division.
        float k = std::min(std::fabs(d.x) > 1e-6f ? hx / std::fabs(d.x) : 1e9f,
                           std::fabs(d.y) > 1e-6f ? hy / std::fabs(d.y) : 1e9f);
        return c + d * k;
    };
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    vertices.push_back(vertexAt(rect.Center()));
    for (int i = 0; i <= steps; ++i)
        vertices.push_back(vertexAt(edgePoint(start + sweep * i / steps)));
    // Vertex 0 is the centre and steps + 1 edge points follow, so i + 1 stays within the list for
    // the last triangle.
    for (int i = 1; i <= steps; ++i) indices.insert(indices.end(), {0, i, i + 1});
    const Vec2 scale = t.lossyScale();
    // Drawn pixels per sprite pixel across the width: 100 units at 2 pixels per unit over a 50
    // pixel sprite give 4.
    const float texel = sprite != nullptr
                            ? std::fabs(rect.width * scale.x) * context.PixelsPerUnit() /
                                  std::max(1, sprite->Width())
                            : 1;
    context.DrawMesh(sprite, texel, vertices, indices, style.material, style.blend);
}

}  // namespace engine::ui
