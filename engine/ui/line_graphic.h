#pragma once
// A line through points in the element's own space (the units of its rect
// transform, as its children's positions are), drawn in the canvas's order
// like the other UI elements, so a dialog over it hides it and its canvas
// group fades it: charts inside panels. The area between the line and a
// baseline can be filled in one colour; an opaque one is best, as the
// fill's triangles overlap a little so that no seam shows between them.

#include <vector>

#include "engine/ui/graphic.h"

namespace engine::ui {

class LineGraphic : public Graphic {
public:
    LineGraphic() { raycastTarget = false; }

    /// Line width in the element's units.
    float width = 4;
    /// The fill under the line; nothing is filled while it is clear.
    Color fillColor = Color::Clear();
    /// Where the fill ends (a y of the element's space).
    float baseline = 0;

    void SetPositions(std::vector<Vec2> positions) { positions_ = std::move(positions); }
    const std::vector<Vec2>& positions() const { return positions_; }

    void DrawGraphic(RenderContext& context) override;

private:
    std::vector<Vec2> positions_;
    std::vector<Vec2> canvas_;
    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::ui
