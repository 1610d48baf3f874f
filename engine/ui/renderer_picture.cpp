/*
 * Draws the world renderers found below this element as one canvas graphic. Adopt marks them as
 * drawn by the canvas, and DrawGraphic gathers them afresh and draws them in order under the
 * element's alpha.
 */
#include "engine/ui/renderer_picture.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace engine::ui {

void RendererPicture::CollectRenderers() {
    renderers_.clear();
    for (Transform* child : transform().children())
        child->gameObject().GetComponentsInChildren(renderers_);
    // The sort is stable, so renderers equal in layer and order keep the order they were collected
    // in.
    std::stable_sort(renderers_.begin(), renderers_.end(), [](Renderer* a, Renderer* b) {
        if (a->SortingLayerValue() != b->SortingLayerValue())
            return a->SortingLayerValue() < b->SortingLayerValue();
        return a->sortingOrder < b->sortingOrder;
    });
}

void RendererPicture::Adopt() {
    CollectRenderers();
    for (Renderer* r : renderers_) r->drawnByCanvas = true;
}

void RendererPicture::DrawGraphic(RenderContext& context) {
    CollectRenderers();
    // The canvas's view is the world's at scale 1: a renderer below a rect
    // transform already has its place in canvas units.
    const ViewTransform canvasView = context.View();
    const float savedAlpha = context.alpha;
    context.alpha *= DrawColor().a;
    for (Renderer* r : renderers_) {
        r->drawnByCanvas = true;
        if (!r->enabled() || r->IsDestroying()) continue;
        r->Draw(context);
        // A renderer may leave its own view set; the next one must start from the canvas's.
        context.SetView(canvasView);
    }
    context.alpha = savedAlpha;
}

}  // namespace engine::ui
