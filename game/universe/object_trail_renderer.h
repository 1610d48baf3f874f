#pragma once

#include "engine/render/trail_renderer.h"

namespace game {

class MergeableObject;

/// An object's trail: follows its `MergeableObject::Trail` values (emitting,
/// lifetime, widths, head colour). A wide ribbon is drawn twice, a faint one
/// at the full width and a brighter core inside it, so it reads as a soft
/// streak rather than a slab; a narrow one, whose edges do not show, once.
/// It fades to nothing, so a busy universe does not turn into a smear.
class ObjectTrailRenderer : public engine::TrailRenderer {
public:
    /// Alpha of the full-width ribbon and of the core at the object; both fade to 0 at the tail.
    static constexpr float kOuterAlpha = 0.14f;
    static constexpr float kCoreAlpha = 0.3f;
    /// Width of the core, as a fraction of the trail's.
    static constexpr float kCoreWidth = 0.5f;
    /// Trails narrower than this on screen (output pixels) are drawn in one pass.
    static constexpr float kSoftEdgeWidth = 24;
    /// A new point every this many widths of the object (at least
    /// minVertexDistance), so that a slow wobble does not break the ribbon.
    static constexpr float kPointSpacing = 0.3f;

    /// The object followed; set by the template, outlives this renderer.
    const MergeableObject* object = nullptr;

    /// Takes the object's values before the trail drops its next point.
    void LateUpdate() override;
    void Draw(engine::RenderContext& context) override;
};

}  // namespace game
