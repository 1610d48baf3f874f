#include "engine/ui/line_graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/polyline.h"

namespace engine::ui {

void LineGraphic::DrawGraphic(RenderContext& context) {
    if (positions_.size() < 2) return;
    const Transform& t = transform();
    const Color line = DrawColor();
    vertices_.clear();
    indices_.clear();
    if (fillColor.a > 0) {
        Color fill = fillColor;
        fill.a *= tint.a;
        // One quad per segment, down to the baseline, each reaching a pixel
        // into its neighbours: a rasteriser may leave the pixels of a shared
        // edge to neither side, which shows as a seam.
        const float overlap = 1 / std::max(context.PixelsPerUnit(), 1e-3f);
        for (size_t i = 1; i < positions_.size(); ++i) {
            const Vec2 a = positions_[i - 1] - Vec2{overlap, 0};
            const Vec2 b = positions_[i] + Vec2{overlap, 0};
            const int first = static_cast<int>(vertices_.size());
            vertices_.push_back({t.TransformPoint(a), fill, {}});
            vertices_.push_back({t.TransformPoint({a.x, baseline}), fill, {}});
            vertices_.push_back({t.TransformPoint(b), fill, {}});
            vertices_.push_back({t.TransformPoint({b.x, baseline}), fill, {}});
            indices_.insert(indices_.end(),
                            {first, first + 1, first + 2, first + 2, first + 1, first + 3});
        }
    }
    canvas_.resize(positions_.size());
    for (size_t i = 0; i < positions_.size(); ++i) canvas_[i] = t.TransformPoint(positions_[i]);
    const float drawnWidth = width * std::fabs(t.lossyScale().x);
    BuildPolyline(
        canvas_, [drawnWidth](size_t) { return drawnWidth; }, [line](size_t) { return line; },
        false, vertices_, indices_);
    context.DrawMesh(nullptr, 1, vertices_, indices_, material);
}

}  // namespace engine::ui
