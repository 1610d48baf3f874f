/*
 * Feeds the object's trail values to the base TrailRenderer, first for dropping points and later
 * for drawing. The base draws from the inherited width and colour fields, so these are set before
 * each pass.
 */
#include "game/universe/object_trail_renderer.h"

#include <algorithm>

#include "game/universe/mergeable_object.h"

namespace game {
namespace {

// Lower limit in world units: a trail 10 wide would give 3 and gets 4, while one 40 wide gets 12.
constexpr float kMinPointSpacing = 4;

}  // namespace

void ObjectTrailRenderer::LateUpdate() {
    if (object != nullptr) {
        const MergeableObject::TrailValues& values = object->Trail;
        emitting = values.emitting;
        time = values.time;
        minVertexDistance = std::max(kMinPointSpacing, values.startWidth * kPointSpacing);
    }
    TrailRenderer::LateUpdate();
}

void ObjectTrailRenderer::Draw(engine::RenderContext& context) {
    if (object == nullptr || positionCount() == 0) return;
    const MergeableObject::TrailValues& values = object->Trail;
    const engine::Color head = values.startColor;
    endColor = object->Config.SpriteColor.WithAlpha(0);

    startWidth = values.startWidth;
    endWidth = values.endWidth;
    // Judged in output pixels, so zooming can switch the mode. The single pass uses alpha (0.14 +
    // 0.3) * 0.6 = 0.264 of the head's.
    if (values.startWidth * context.PixelsPerUnit() < kSoftEdgeWidth) {
        startColor = head.WithAlpha(head.a * (kOuterAlpha + kCoreAlpha) * 0.6f);
        TrailRenderer::Draw(context);
        return;
    }
    startColor = head.WithAlpha(head.a * kOuterAlpha);
    TrailRenderer::Draw(context);

    startWidth = values.startWidth * kCoreWidth;
    endWidth = values.endWidth * kCoreWidth;
    startColor = head.WithAlpha(head.a * kCoreAlpha);
    TrailRenderer::Draw(context);
}

}  // namespace game
