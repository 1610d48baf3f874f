#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace game {

class MergeableObjectManager;

/// Shows which objects are glued: a soft glow in the kind's colour under
/// every member of a group, so a group reads as one bonded blob. (Glued
/// partners overlap by half their width, so a line between their centres
/// would hide under them.)
class GlueRenderer : public engine::Renderer {
public:
    /// Diameter of the glow, in widths of the object.
    static constexpr float kGlowSize = 1.9f;
    static constexpr float kGlowAlpha = 0.55f;

    /// Set with the scene; outlive this renderer.
    const MergeableObjectManager* manager = nullptr;
    const engine::Sprite* glowSprite = nullptr;

    void Draw(engine::RenderContext& context) override;
};

}  // namespace game
