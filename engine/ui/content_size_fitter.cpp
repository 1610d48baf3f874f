/*
 * Resizes the rectangle along one axis to its minimum or preferred size, leaving an unconstrained
 * axis alone.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_element.h"

namespace engine::ui {

void ContentSizeFitter::Fit(Axis axis) {
    RectTransform* rt = transform().AsRectTransform();
    FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
    if (rt == nullptr || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                          : LayoutUtility::GetPreferredSize(*rt, axis);
    float current = axis == Axis::Horizontal ? rt->rect().width : rt->rect().height;
    // A size that already fits is not written again, so a settled layout causes no further change.
    if (size != current) rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine::ui
