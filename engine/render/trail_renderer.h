#pragma once
// A fading ribbon behind a moving object. While emitting it drops a point
// whenever the object has moved `minVertexDistance`; every point lives
// `time` seconds of game time, and the ribbon narrows and fades from the
// object (start) to the oldest point (end).

#include <deque>
#include <vector>

#include "engine/render/render_context.h"
#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    /// Seconds of game time a point lives.
    float time = 0.4f;
    float startWidth = 10;
    float endWidth = 5;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    /// Whether new points are added; existing points fade out either way.
    bool emitting = true;
    /// World units the object moves before a new point is dropped.
    float minVertexDistance = 4;

    /// Drops every point (for example after a jump to a new position).
    void Clear() { points_.clear(); }
    /// Points kept, not counting the head at the object while emitting.
    int positionCount() const { return static_cast<int>(points_.size()); }

    void OnEnable() override { Clear(); }
    void LateUpdate() override;
    void Draw(RenderContext& context) override;

private:
    struct Point {
        Vec2 position;
        float born = 0;
    };
    void Expire(float now);

    std::deque<Point> points_;
    std::vector<Vec2> linePoints_;
    std::vector<float> lineAges_;
    std::vector<float> lineReach_;  // distance from each point to the head
    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
