#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/core/game_layer.h"

namespace game {

class MergeableObject;

/// Draws an object's skin: the sprite, colour and sorting layer its
/// `MergeableObject::Skin` holds, at the skin's transform (so the merge pulse
/// shows), and a short pop from nothing while the object forms. Tiny objects
/// also glow in their colour, so a speck of a few pixels still reads as a
/// body (and its Energy flash shows). The values are read when the frame is
/// drawn, so an undrawn frame costs nothing.
class ObjectSkinRenderer : public engine::SpriteRenderer {
public:
    /// Game seconds a forming object takes to pop up to its size.
    static constexpr float kFormingPopTime = 0.35f;
    /// Objects drawn narrower than this (world units) glow, the more the smaller.
    static constexpr float kHaloBelow = 30;
    /// The glow's diameter in widths of the object, and its strongest alpha.
    static constexpr float kHaloSize = 3.0f;
    static constexpr float kHaloAlpha = 0.85f;

    /// The object shown; set by the template, outlives this renderer.
    const MergeableObject* object = nullptr;

    /// The sorting layer named like `layer`.
    static const char* LayerName(SpriteSortingLayer layer);

    void Draw(engine::RenderContext& context) override;

    ObjectSkinRenderer();

private:
    SpriteSortingLayer shownLayer_ = SpriteSortingLayer::ObjectSprites;
    const engine::Sprite* halo_ = nullptr;
    bool haloLooked_ = false;
};

}  // namespace game
