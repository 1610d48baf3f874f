#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"

namespace game {

class UniverseBackground;

/// Draws a background picture with the alpha and scale its
/// `UniverseBackground` holds. The texture keeps the resolution of the
/// picture at scale 1 whatever the scale, so a zoom, which glides the scale
/// through every size, paints nothing new.
///
/// The picture is drawn large enough that even at the smallest scale of its
/// range it fills `coverSize` with its faded edge outside: the scale's glide
/// still shows the zoom, but never a frame or dark bands.
class UniverseBackgroundRenderer : public engine::Renderer {
public:
    /// The part of each side the pictures fade out over, as a fraction of
    /// their shorter side (the painter's band in the sprite catalog).
    static constexpr float kFadedEdge = 0.1f;

    /// The background shown; set by the template, outlives this renderer.
    const UniverseBackground* background = nullptr;
    /// The area the picture must fill, world units, centred on the picture.
    engine::Vec2 coverSize{0, 0};

    /// Where the whole picture lies now, world units (none without a sprite).
    engine::Rect DrawnRect() const;

    void Draw(engine::RenderContext& context) override;

private:
    std::vector<engine::MeshVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace game
