/*
 * Answers what size a rectangle wants by asking the layout elements cached in its layout parts.
 * The three size queries share one lookup that takes a member function pointer, so priority and
 * "no opinion" are handled alike for both axes.
 */
#include "engine/ui/layout_element.h"

#include <algorithm>

namespace engine::ui {
namespace {

using Getter = float (ILayoutElement::*)() const;

// Highest priority wins and equal priorities take the larger value. An image reporting 80 at
// priority 0 loses to a LayoutElement reporting 50 at priority 1, but a LayoutElement left at -1
// is skipped and 80 stands.
float Property(const RectTransform& rect, Getter get, float fallback) {
    int bestPriority = -1 << 30;
    float value = fallback;
    for (const RectTransform::LayoutPart& part : rect.layoutParts()) {
        if (part.element == nullptr || !part.component->enabled()) continue;
        const ILayoutElement& e = *part.element;
        float v = (e.*get)();
        if (v < 0) continue;
        int p = e.layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            value = v;
        } else if (p == bestPriority) {
            value = std::max(value, v);
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
    return Property(
        rect, axis == Axis::Horizontal ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
    float preferred = Property(rect,
                               axis == Axis::Horizontal ? &ILayoutElement::preferredWidth
                                                        : &ILayoutElement::preferredHeight,
                               0);
    // A minimum of 100 with a preferred size of 60 gives 100, so callers need not compare the two.
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
    return Property(
        rect,
        axis == Axis::Horizontal ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight,
        0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const RectTransform::LayoutPart& part : rect.layoutParts())
        if (const LayoutElement* e = part.layoutElement;
            e != nullptr && e->enabled() && e->ignoreLayout)
            return true;
    return false;
}

bool LayoutElement::TakeLayoutChange() {
    // The values are compared as one set, so several edits between two calls count as one change.
    return watch_.Changed({ignoreLayout,
                           {minWidthValue, minHeightValue, preferredWidthValue,
                            preferredHeightValue, flexibleWidthValue, flexibleHeightValue}});
}

}  // namespace engine::ui
