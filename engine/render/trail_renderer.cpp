#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/render/polyline.h"
#include "engine/time.h"

namespace engine {

void TrailRenderer::Expire(float now) {
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    Expire(now);
    if (!emitting) return;
    Vec2 p = transform().position();
    if (points_.empty() || Vec2::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
}

void TrailRenderer::Draw(RenderContext& context) {
    const float now = Time::time();
    Expire(now);
    linePoints_.clear();
    lineAges_.clear();
    for (const Point& pt : points_) {
        linePoints_.push_back(pt.position);
        lineAges_.push_back(now - pt.born);
    }
    if (emitting) {
        // The head follows the object between dropped points.
        Vec2 head = transform().position();
        if (linePoints_.empty() || Vec2::Distance(linePoints_.back(), head) > 0.01f) {
            linePoints_.push_back(head);
            lineAges_.push_back(0);
        }
    }
    if (linePoints_.size() < 2 || time <= 0) return;
    // Points run oldest first; start values belong to the head. A point is as
    // far along as its age says or as its distance from the head says,
    // whichever is further: while game time crawls (a zoom) every point is
    // nearly new, and the trail still narrows and fades to its tail.
    const size_t n = linePoints_.size();
    lineReach_.assign(n, 0);
    for (size_t i = n - 1; i-- > 0;)
        lineReach_[i] = lineReach_[i + 1] + Vec2::Distance(linePoints_[i], linePoints_[i + 1]);
    const float length = lineReach_[0];
    auto t = [&](size_t i) {
        const float byDistance = length > 0 ? lineReach_[i] / length : 0.0f;
        return std::clamp(std::max(lineAges_[i] / time, byDistance), 0.0f, 1.0f);
    };
    vertices_.clear();
    indices_.clear();
    BuildPolyline(
        linePoints_, [&](size_t i) { return mathf::LerpUnclamped(startWidth, endWidth, t(i)); },
        [&](size_t i) { return Color::Lerp(startColor, endColor, t(i)); }, false, vertices_,
        indices_);
    context.DrawMesh(nullptr, 1, vertices_, indices_);
}

}  // namespace engine
