#pragma once
// A line through a list of points (a strip), in world units or in the
// object's own space. Width and colour run from the first point to the
// last, or are given per point.

#include <vector>

#include "engine/render/render_context.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    /// True: points are world positions. False: local to this object.
    bool useWorldSpace = true;
    /// Joins the last point to the first.
    bool loop = false;
    float startWidth = 4;
    float endWidth = 4;
    Color startColor = Color::White();
    Color endColor = Color::White();
    /// Per point; when as long as the points they replace start and end values.
    std::vector<float> widths;
    std::vector<Color> colors;
    platform::BlendMode blend = platform::BlendMode::Alpha;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows (with points at the origin) or cuts the list.
    void SetPositionCount(int count);
    void SetPosition(int index, Vec2 position);
    Vec2 GetPosition(int index) const;
    void SetPositions(std::vector<Vec2> positions) { positions_ = std::move(positions); }
    const std::vector<Vec2>& positions() const { return positions_; }
    void AddPosition(Vec2 position) { positions_.push_back(position); }

    void Draw(RenderContext& context) override;

private:
    std::vector<Vec2> positions_;
    std::vector<Vec2> world_;
    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
