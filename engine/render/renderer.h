#pragma once
// Base of everything the render system draws: a component with a sorting
// layer and an order within it. The render system draws renderers back to
// front by layer value, then order, then scene order.

#include <string>

#include "engine/object.h"
#include "engine/render/sorting_layers.h"

namespace engine {

class RenderContext;

class Renderer : public Component {
public:
    const std::string& sortingLayerName() const { return layerName_; }
    void SetSortingLayerName(const std::string& name) {
        layerName_ = name;
        layerVersion_ = -1;
    }
    /// Order within the layer; higher draws later (in front).
    int sortingOrder = 0;
    /// Drawn by a UI element above it (`ui::RendererPicture`: a live object
    /// inside a card), in that element's place on its canvas, not alone.
    bool drawnByCanvas = false;

    /// Position of the layer among SortingLayers (looked up again when the layers change).
    int SortingLayerValue() const {
        if (layerVersion_ != SortingLayers::Version()) {
            layerValue_ = SortingLayers::ValueOf(layerName_);
            layerVersion_ = SortingLayers::Version();
        }
        return layerValue_;
    }

    /// Draws itself; the context is set to the world view.
    virtual void Draw(RenderContext& context) = 0;
    /// False when another renderer draws this one as part of itself (a
    /// canvas nested in a canvas).
    virtual bool IsDrawnAlone() const { return !drawnByCanvas; }

private:
    std::string layerName_ = SortingLayers::kDefault;
    mutable int layerValue_ = 0;
    mutable int layerVersion_ = -1;
};

}  // namespace engine
