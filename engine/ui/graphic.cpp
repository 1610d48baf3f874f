/*
 * Default pointer test and canvas placement for graphics. An object with a plain transform is
 * never hit, and placement multiplies the local size by the accumulated scale.
 */
#include "engine/ui/graphic.h"

namespace engine::ui {

bool Graphic::Raycast(Vec2 canvasPoint) const {
    RectTransform* rt = rectTransform();
    return rt != nullptr && rt->ContainsWorldPoint(canvasPoint);
}

Placement Graphic::PlacementOf(const Rect& local) const {
    const Transform& t = transform();
    Vec2 scale = t.lossyScale();
    return {t.TransformPoint(local.Center()),
            {local.width * scale.x, local.height * scale.y},
            t.rotation()};
}

}  // namespace engine::ui
