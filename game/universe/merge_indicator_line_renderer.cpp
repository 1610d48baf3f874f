/*
 * Turns the manager's indicator points into a width and a colour per point, then leaves the
 * drawing to the base line renderer.
 */
#include "game/universe/merge_indicator_line_renderer.h"

#include <algorithm>

#include "game/universe/mergeable_object_manager.h"

namespace game {

MergeIndicatorLineRenderer::MergeIndicatorLineRenderer() {
    useWorldSpace = true;
    blend = platform::BlendMode::Additive;
}

void MergeIndicatorLineRenderer::Draw(engine::RenderContext& context) {
    if (manager == nullptr) return;
    const MergeableObjectManager::IndicatorLines& lines = manager->MergeIndicatorLines;
    if (!lines.visible || lines.points.size() < 2) return;
    SetPositions(lines.points);
    // The points run partner, held object, partner, held object...
    widths.resize(lines.points.size());
    colors.resize(lines.points.size());
    for (size_t i = 0; i < lines.points.size(); ++i) {
        const bool atOrigin = i % 2 == 1;
        // The partner's end takes half the start width: a startWidth of 4 gives 2, which the
        // minimum raises to 3.
        widths[i] = std::max(atOrigin ? lines.endWidth : lines.startWidth * 0.5f, kMinWidth);
        const engine::Color c = atOrigin ? lines.endColor : lines.startColor;
        // Scales the colour's own alpha, so 0.5 at the held object becomes 0.4.
        colors[i] = c.WithAlpha(c.a * (atOrigin ? kOriginAlpha : kPartnerAlpha));
    }
    LineRenderer::Draw(context);
}

}  // namespace game
