/*
 * Copies the object's current skin into the renderer at each draw, then draws an optional glow and
 * the sprite over it. The sorting layer is tracked separately and set only when the skin's layer
 * differs from the last one shown.
 */
#include "game/universe/object_skin_renderer.h"

#include <algorithm>

#include "engine/tween/ease.h"
#include "game/scene/sorting_layer_table.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"

namespace game {

const char* ObjectSkinRenderer::LayerName(SpriteSortingLayer layer) {
    return layer == SpriteSortingLayer::ObjectSpritesForming
               ? SortingLayerTable::ObjectSpritesForming
               : SortingLayerTable::ObjectSprites;
}

ObjectSkinRenderer::ObjectSkinRenderer() {
    // Draw sets the name only on a change, so the starting layer has to be applied here.
    SetSortingLayerName(LayerName(shownLayer_));
}

void ObjectSkinRenderer::Draw(engine::RenderContext& context) {
    if (object == nullptr) return;
    const MergeableObject::SkinValues& skin = object->Skin;
    sprite = skin.sprite;
    color = skin.color;
    // The layer decides the order of the next frame; renderers are sorted before they draw.
    if (skin.sortingLayer != shownLayer_) {
        shownLayer_ = skin.sortingLayer;
        SetSortingLayerName(LayerName(shownLayer_));
    }
    if (sprite == nullptr) return;

    engine::Placement where = WorldPlacement();
    if (object->State() == MergeableObjectState::Forming) {
        // At 0.175 s t is 0.5. OutBack overshoots, so the object briefly exceeds its full size
        // before settling.
        float t = std::clamp(object->StateElapsedTime() / kFormingPopTime, 0.0f, 1.0f);
        where.size = where.size * engine::EaseValue(engine::Ease::OutBack, t);
    }
    engine::SpriteStyle style;
    style.material = material;
    const float width = std::max(where.size.x, where.size.y);
    // The width includes the pop's scaling, so a large object also glows while it is still small.
    // At width 15 the glow has half of kHaloAlpha, 0.425, and is 45 wide.
    if (width < kHaloBelow && width > 0) {
        if (!haloLooked_ && object->MergeableObjectManager != nullptr) {
            halo_ = object->MergeableObjectManager->GetSpriteResource("ui-glow");
            // Set only once a manager was there to ask; after that even a null result is kept and
            // not looked up again.
            haloLooked_ = true;
        }
        if (halo_ != nullptr) {
            style.color = color.WithAlpha(color.a * kHaloAlpha * (1 - width / kHaloBelow));
            style.blend = platform::BlendMode::Additive;
            context.DrawSprite(halo_, {where.center, where.size * kHaloSize, 0}, style);
        }
    }
    style.color = color;
    style.blend = blend;
    context.DrawSprite(sprite, where, style);
}

}  // namespace game
