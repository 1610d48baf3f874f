#pragma once
// A sprite in the world at its object's position, rotation and scale.

#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    enum class DrawMode { Simple, Sliced };

    /// Not owned; sprites live in the registry for the process.
    const Sprite* sprite = nullptr;
    /// Multiplies the sprite's pixels.
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    /// Sliced: the size in world units at scale 1 (the border keeps its pixels).
    Vec2 size{0, 0};
    Material material = Material::Default;
    platform::BlendMode blend = platform::BlendMode::Alpha;

    /// The rectangle drawn, in world units.
    Placement WorldPlacement() const;
    void Draw(RenderContext& context) override;
};

}  // namespace engine
