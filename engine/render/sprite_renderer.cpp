/*
 * Works out where a sprite lies in the world from its transform, pivot and size, and hands that
 * rectangle with the style to the context.
 */
#include "engine/render/sprite_renderer.h"

namespace engine {

Placement SpriteRenderer::WorldPlacement() const {
    if (sprite == nullptr) return {};
    const Transform& t = transform();
    Vec2 local = drawMode == DrawMode::Sliced ? size : sprite->WorldSize();
    Vec2 scale = t.lossyScale();
    // The pivot sits at the object's position; the centre is offset from it.
    Vec2 pivotOffset{(0.5f - sprite->Pivot().x) * local.x, (0.5f - sprite->Pivot().y) * local.y};
    // The offset goes in unscaled because it is in local space, while the size is scaled by hand.
    // A 100 x 100 sprite with its pivot at (0, 0) has the offset (50, 50).
    return {t.TransformPoint(pivotOffset), {local.x * scale.x, local.y * scale.y}, t.rotation()};
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (sprite == nullptr) return;
    SpriteStyle style;
    style.color = color;
    style.material = material;
    style.blend = blend;
    style.flipX = flipX;
    style.flipY = flipY;
    Placement where = WorldPlacement();
    if (drawMode == DrawMode::Sliced)
        context.DrawSliced(*sprite, where, style, 1.0f / sprite->PixelsPerUnit());
    else
        context.DrawSprite(sprite, where, style);
}

}  // namespace engine
