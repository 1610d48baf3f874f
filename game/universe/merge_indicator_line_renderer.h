#pragma once

#include "engine/render/line_renderer.h"

namespace game {

class MergeableObjectManager;

/// The spokes from a held object to the objects it can merge with, from the
/// manager's `MergeIndicatorLines`: faint at the partner, bright at the held
/// object, glowing (added light).
class MergeIndicatorLineRenderer : public engine::LineRenderer {
public:
    /// Alpha at the partner's end and at the held object's end.
    static constexpr float kPartnerAlpha = 0.2f;
    static constexpr float kOriginAlpha = 0.8f;
    /// Thinnest spoke, world units, so the lines of tiny kinds still show.
    static constexpr float kMinWidth = 3;

    /// Set with the scene; outlives this renderer.
    const MergeableObjectManager* manager = nullptr;

    MergeIndicatorLineRenderer();
    void Draw(engine::RenderContext& context) override;
};

}  // namespace game
