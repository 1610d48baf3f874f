#pragma once
// Turns a line of points with a width and colour at each point into
// triangles. Gentle bends are mitred; sharp turns (and a line that doubles
// back, as the merge indicator lines do) end one segment and start the next.

#include <functional>
#include <vector>

#include "engine/render/render_context.h"

namespace engine {

/// Appends the triangles of the line through `points` to `vertices` and
/// `indices`. `widthAt` and `colorAt` give the values at point i. With
/// `loop` the last point joins the first.
void BuildPolyline(const std::vector<Vec2>& points, const std::function<float(size_t)>& widthAt,
                   const std::function<Color(size_t)>& colorAt, bool loop,
                   std::vector<MeshVertex>& vertices, std::vector<int>& indices);

}  // namespace engine
