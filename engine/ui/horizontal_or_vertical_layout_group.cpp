/*
 * Measures and places children in one line, for rows and columns alike. CalcAlongAxis turns the
 * children's sizes into minimum, preferred and flexible totals, and SetChildrenAlongAxis reads
 * those totals back to share out the real size, so an axis must be measured before it is placed.
 * Both decide from isVertical and the axis whether the children follow one another along it or lie
 * across it, and both take child sizes from GetChildSizes, which keeps the two steps in agreement.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

namespace engine::ui {

bool HorizontalOrVerticalLayoutGroup::TakeLayoutChange() {
    const bool base = LayoutGroup::TakeLayoutChange();
    // Evaluated apart from the base result, so that a change there does not skip this check. The
    // switches are compared by position.
    const bool own = watch_.Changed({spacing,
                                     {childForceExpandWidth, childForceExpandHeight,
                                      childControlWidth, childControlHeight, reverseArrangement}});
    return base || own;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, Axis axis,
                                                    bool controlSize, bool forceExpand, float* min,
                                                    float* preferred, float* flexible) const {
    // A child the group does not size counts with its own size as both minimum and preferred.
    // Forced expansion still gives it a share of the spare room: its slot grows, the child does
    // not.
    if (!controlSize) {
        const float size = axis == Axis::Horizontal ? child.sizeDelta().x : child.sizeDelta().y;
        *min = size;
        *preferred = size;
        *flexible = 0;
    } else {
        *min = LayoutUtility::GetMinSize(child, axis);
        *preferred = LayoutUtility::GetPreferredSize(child, axis);
        *flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) *flexible = std::max(*flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(Axis axis, bool isVertical) {
    const bool h = axis == Axis::Horizontal;
    const float combinedPadding = h ? padding.Horizontal() : padding.Vertical();
    const bool controlSize = h ? childControlWidth : childControlHeight;
    const bool forceExpand = h ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True across the line: a row (false) measured vertically, or a column (true) measured
    // horizontally.
    const bool alongOtherAxis = isVertical != (axis == Axis::Vertical);
    const auto& kids = rectChildren();
    for (RectTransform* child : kids) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, &min, &preferred, &flexible);
        if (alongOtherAxis) {
            // Across the line the largest child decides; along it sizes and gaps add up. Children
            // of 50 and 70 with padding 20 and spacing 10 need 90 across, or 20 + 60 + 80 - 10 =
            // 150 along.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !kids.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps the range from minimum to preferred from being negative, which the blend in
    // SetChildrenAlongAxis divides by.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(Axis axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const bool h = axis == Axis::Horizontal;
    const float size = h ? rt->rect().width : rt->rect().height;
    const bool controlSize = h ? childControlWidth : childControlHeight;
    const bool forceExpand = h ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == Axis::Vertical);
    // A copy, so that reversing leaves the group's own list in order.
    std::vector<RectTransform*> kids = rectChildren();
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());

    if (alongOtherAxis) {
        const float innerSize = size - (h ? padding.Horizontal() : padding.Vertical());
        for (RectTransform* child : kids) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, &min, &preferred, &flexible);
            // A flexible child fills the inner size, others stop at their preferred size, and none
            // goes below its minimum. With 180 inside, minimum 50 and preferred 120, the result is
            // 120, or 180 if flexible.
            const float required = std::clamp(
                innerSize, min, flexible > 0 ? std::max(size, min) : std::max(preferred, min));
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float own = h ? child->sizeDelta().x : child->sizeDelta().y;
                // The child keeps its size and is aligned within its slot: 100 in a slot of 180 at
                // alignment 0.5 moves by 40.
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    float pos = h ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    // Spare room either shifts the whole line by the alignment, when no child is flexible, or is
    // split by flexible weight: 60 over a total of 3 gives 20 per unit. The padding is taken off
    // because GetStartOffset is given the content's size alone.
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           (h ? padding.Horizontal() : padding.Vertical()));
        else
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // How far children grow from minimum to preferred: a size of 250 between totals of 200 and 300
    // gives 0.5. Below the minimum it stays 0 and the line overflows. Equal totals would divide by
    // zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : kids) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, &min, &preferred, &flexible);
        const float childSize =
            mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float own = h ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot, not by the child's own size, so spacing holds for children the
        // group does not size.
        pos += childSize + spacing;
    }
}

}  // namespace engine::ui
