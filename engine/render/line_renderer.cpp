/*
 * Keeps a list of points and, on each draw, turns them into world positions, has BuildPolyline
 * make triangles from them and sends those to the context as one untextured mesh. The scratch
 * vectors are members, so their memory is reused between draws. Reads and writes at an index
 * outside the list are harmless: a write is ignored and a read gives a default point.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/render/polyline.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vec2 position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vec2 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec2{};
}

void LineRenderer::Draw(RenderContext& context) {
    if (positions_.size() < 2) return;
    world_.resize(positions_.size());
    for (size_t i = 0; i < positions_.size(); ++i)
        world_[i] = useWorldSpace ? positions_[i] : transform().TransformPoint(positions_[i]);
    // Values are spread by point index, not by distance: three points with widths 4 to 8 get 4, 6
    // and 8, however far apart they are.
    const float last = static_cast<float>(std::max<size_t>(positions_.size() - 1, 1));
    const bool perWidth = widths.size() == positions_.size();
    const bool perColor = colors.size() == positions_.size();
    vertices_.clear();
    indices_.clear();
    BuildPolyline(
        world_,
        [&](size_t i) {
            return perWidth ? widths[i] : mathf::LerpUnclamped(startWidth, endWidth, i / last);
        },
        [&](size_t i) {
            return perColor ? colors[i] : Color::Lerp(startColor, endColor, i / last);
        },
        loop, vertices_, indices_);
    context.DrawMesh(nullptr, 1, vertices_, indices_, Material::Default, blend);
}

}  // namespace engine
