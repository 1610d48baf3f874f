/*
 * Works out how much of a gizmo's cooldown has passed and draws a sprite as a wedge covering a
 * given share of a turn. The two halves do not call each other: the share comes from the gizmo
 * alone and drawing reads only `fillAmount`, so the ring's owner has to carry one into the other.
 * The wedge is a triangle fan built anew on each partial draw.
 */
#include "game/gizmos/gizmo_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/gizmos/gizmo.h"

namespace game {

float CooldownFill(const Gizmo& gizmo) {
    if (gizmo.State() != GizmoState::Cooling || gizmo.TrustedTimeManager == nullptr) return 1;
    const float cooldown = gizmo.GizmoLevelConfig.CooldownTime;
    // Written as a negation so that NaN is turned away along with zero and negatives, before the
    // division. With a cooldown of 8 and 2 elapsed, the result is 0.25.
    if (!(cooldown > 0)) return 1;
    return std::clamp(gizmo.StateElapsedTrustedGameTime() / cooldown, 0.0f, 1.0f);
}

void GizmoCooldownIndicator::Draw(engine::RenderContext& context) {
    if (sprite == nullptr) return;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (amount >= 1) {
        SpriteRenderer::Draw(context);
        return;
    }
    // A fan from the centre, from straight up and clockwise. Each corner's
    // texture coordinate follows its position, so the ring is revealed, not
    // squeezed.
    const engine::Vec2 size = sprite->WorldSize();
    const engine::Vec2 half = size * 0.5f;
    // Moves the fan from the sprite's centre to where its pivot puts it. A pivot of (0.5, 0) on a
    // 2 by 2 sprite gives (0, 1), so the centre lies one unit above the transform's origin.
    const engine::Vec2 pivotOffset{(0.5f - sprite->Pivot().x) * size.x,
                                   (0.5f - sprite->Pivot().y) * size.y};
    const engine::Transform& t = transform();
    auto vertexAt = [&](engine::Vec2 local) {
        engine::Vec2 uv{local.x / size.x + 0.5f, local.y / size.y + 0.5f};
        return engine::MeshVertex{t.TransformPoint(local + pivotOffset), color, uv};
    };
    auto edgePoint = [&](float angle) {
        engine::Vec2 d{std::cos(angle), std::sin(angle)};
        // The nearer of the two sides the ray meets ends it. A ray almost parallel to a side gets
        // a huge distance instead of a division by zero.
        float k = std::min(std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f,
                           std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f);
        return d * k;
    };
    const float start = engine::kPi / 2;
    const float sweep = -amount * 2 * engine::kPi;
    // A quarter turn takes 12 steps: the centre plus 13 rim points, hence 12 triangles, the last
    // one ending at index 13.
    const int steps = std::max(3, static_cast<int>(std::ceil(amount * 48)));
    std::vector<engine::MeshVertex> vertices;
    std::vector<int> indices;
    vertices.push_back(vertexAt({0, 0}));
    for (int i = 0; i <= steps; ++i)
        vertices.push_back(vertexAt(edgePoint(start + sweep * static_cast<float>(i) / steps)));
    for (int i = 1; i <= steps; ++i) indices.insert(indices.end(), {0, i, i + 1});
    const float texel = std::fabs(size.x * t.lossyScale().x) * context.PixelsPerUnit() /
                        static_cast<float>(std::max(1, sprite->Width()));
    context.DrawMesh(sprite, texel, vertices, indices, material, blend);
}

}  // namespace game
