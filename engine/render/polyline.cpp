/*
 * Builds one quad of four vertices and two triangles for each segment, pushed out from the line by
 * half the width at each end. Neighbouring quads share no vertices; at a gentle bend both compute
 * the same offset, so their edges meet, and at a sharp one each ends square on its own normal. New
 * indices count from the vertices already in the buffer, so several lines can be appended to the
 * same buffers.
 */
#include "engine/render/polyline.h"

#include <cmath>

namespace engine {
namespace {

Vec2 Perp(Vec2 d) {
    return {-d.y, d.x};
}

}  // namespace

void BuildPolyline(const std::vector<Vec2>& points, const std::function<float(size_t)>& widthAt,
                   const std::function<Color(size_t)>& colorAt, bool loop,
                   std::vector<MeshVertex>& vertices, std::vector<int>& indices) {
    const size_t n = points.size();
    if (n < 2) return;
    const size_t segments = loop ? n : n - 1;
    auto dir = [&](size_t s) { return (points[(s + 1) % n] - points[s]).Normalized(); };

    // The offset direction and length at point i where segments a (ending
    // at i) and b (starting at i) meet; the segment's own normal at a sharp turn.
    auto jointNormal = [&](size_t i, Vec2 ownNormal, bool atStart, float* scale) {
        *scale = 1;
        bool hasPrev = loop || i > 0;
        bool hasNext = loop || i + 1 < n;
        if (!hasPrev || !hasNext) return ownNormal;
        Vec2 d1 = dir((i + n - 1) % n);
        Vec2 d2 = dir(i);
        // A dot product below 0.2 is a turn of more than about 78 degrees, where a mitre would
        // stick out far.
        if (d1.SqrLength() == 0 || d2.SqrLength() == 0 || Vec2::Dot(d1, d2) < 0.2f)
            return ownNormal;
        Vec2 miter = (Perp(d1) + Perp(d2)).Normalized();
        // Along the mitre the offset must be longer to keep the line's width: a 60 degree turn
        // gives cosHalf = 0.866 and a scale of about 1.155.
        float cosHalf = Vec2::Dot(miter, ownNormal);
        if (cosHalf < 0.5f) return ownNormal;
        *scale = 1.0f / cosHalf;
        (void)atStart;
        return miter;
    };

    for (size_t s = 0; s < segments; ++s) {
        const size_t a = s;
        const size_t b = (s + 1) % n;
        Vec2 d = dir(s);
        // Two equal points in a row have no direction, so their segment adds nothing.
        if (d.SqrLength() == 0) continue;
        Vec2 normal = Perp(d);
        float sa = 1, sb = 1;
        Vec2 na = jointNormal(a, normal, true, &sa);
        Vec2 nb = jointNormal(b, normal, false, &sb);
        const float wa = widthAt(a) * 0.5f * sa;
        const float wb = widthAt(b) * 0.5f * sb;
        const Color ca = colorAt(a);
        const Color cb = colorAt(b);
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({points[a] + na * wa, ca, {0, 1}});
        vertices.push_back({points[a] - na * wa, ca, {0, 0}});
        vertices.push_back({points[b] + nb * wb, cb, {1, 1}});
        vertices.push_back({points[b] - nb * wb, cb, {1, 0}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    }
}

}  // namespace engine
