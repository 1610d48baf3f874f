#pragma once

#include <vector>

#include "engine/render/render_context.h"
#include "engine/render/renderer.h"

namespace game {

class UniverseBackground;

/// Draws a background picture with the alpha and scale its
/// `UniverseBackground` holds. The texture keeps the resolution of the
/// picture at scale 1 whatever the scale, so a zoom, which glides the scale
/// through every size, paints nothing new.
class UniverseBackgroundRenderer : public engine::Renderer {
public:
    /// The background shown; set by the template, outlives this renderer.
    const UniverseBackground* background = nullptr;

    void Draw(engine::RenderContext& context) override;

private:
    std::vector<engine::MeshVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace game
