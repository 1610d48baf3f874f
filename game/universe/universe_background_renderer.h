#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"

namespace game {

class UniverseBackground;

/// Draws a background picture with the alpha and scale its
/// `UniverseBackground` holds. While the scale glides (a zoom) the texture
/// keeps the resolution of the picture at scale 1, so a zoom paints nothing
/// new. Once the picture has stood still for a few frames at full alpha, the
/// part on screen is made from that texture at the size it is drawn and
/// copied to the screen as it is: a full-screen blended mesh is the dearest
/// thing a software renderer draws, a straight copy of opaque pixels nearly
/// the cheapest.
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
    /// Frames the picture stands still before it is painted at its size
    /// (the first picture shown is painted at its size at once: a stretched
    /// texture for its first frames would be a second screen-sized picture).
    static constexpr int kSteadyFrames = 3;
    struct Steady {
        const engine::Sprite* sprite = nullptr;
        int width = 0;
        int height = 0;
        platform::IntRect part;
        bool operator==(const Steady&) const = default;
    };
    /// Draws the picture as one copy when it is at full alpha and has stood still.
    bool DrawCopy(engine::RenderContext& context, engine::Vec2 origin, engine::Vec2 size,
                  float alpha, float texelScale);

    Steady steady_;
    int steadyFrames_ = 0;
    Steady copied_;            // what the last copy was made for
    bool seenBefore_ = false;  // a picture has been drawn at all
    std::vector<engine::MeshVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace game
