#pragma once
// A live picture on a canvas: the world renderers below this element
// (sprites, lines, trails, particles of an object shown inside a card) are
// drawn by it, at its place in the canvas's order, clipped by the masks and
// faded by the groups above it, instead of alone among the world's
// renderers (where they would draw over or under the whole canvas). The
// renderers keep their own sorting among themselves. The element's colour
// alpha fades the whole picture.

#include <vector>

#include "engine/ui/graphic.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

class RendererPicture : public Graphic {
public:
    RendererPicture() { raycastTarget = false; }

    /// Takes over the renderers below it now (also done every frame before
    /// drawing), so one made this frame is never drawn alone.
    void Adopt();

    void DrawGraphic(RenderContext& context) override;
    void LateUpdate() override { Adopt(); }

private:
    /// The active, enabled renderers below this element, back to front.
    void CollectRenderers();

    std::vector<Renderer*> renderers_;
};

}  // namespace engine::ui
