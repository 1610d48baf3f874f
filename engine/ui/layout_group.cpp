/*
 * Shared arithmetic of the layout groups. The horizontal input step gathers the children, derived
 * groups store their totals with SetLayoutInputForAxis, and the size getters report those totals
 * upwards. When placing, a group finds its start from padding and alignment and pins each child to
 * the left or top edge.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

namespace engine::ui {

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list is rebuilt only in the horizontal step; later steps of the same pass reuse these
    // raw pointers.
    children_.clear();
    for (Transform* t : transform().children()) {
        RectTransform* rt = t->AsRectTransform();
        if (rt == nullptr || !rt->gameObject().activeSelf() || rt->gameObject().IsDestroying())
            continue;
        if (LayoutUtility::IgnoresLayout(*rt)) continue;
        children_.push_back(rt);
    }
}

bool LayoutGroup::TakeLayoutChange() {
    return watch_.Changed({padding, childAlignment});
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, Axis axis) {
    int a = static_cast<int>(axis);
    total_[a][0] = min;
    total_[a][1] = preferred;
    total_[a][2] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(Axis axis) const {
    int a = static_cast<int>(childAlignment);
    // The alignments come in rows of three: a % 3 is the column, a / 3 the row.
    const int cell = axis == Axis::Horizontal ? a % 3 : a / 3;
    // Columns or rows 0, 1 and 2 become 0, 0.5 and 1, the share of the spare space put before the
    // block.
    return cell * 0.5f;
}

float LayoutGroup::GetStartOffset(Axis axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = rectTransform();
    const bool h = axis == Axis::Horizontal;
    float required = requiredSpaceWithoutPadding + (h ? padding.Horizontal() : padding.Vertical());
    float available = rt != nullptr ? (h ? rt->rect().width : rt->rect().height) : 0;
    // With a width of 200, padding of 10 on each side and 100 of content, 80 is spare; centred,
    // the block starts at 10 + 40 = 50. When the content is too big this is negative, and a
    // centred block starts before its padding.
    float surplus = available - required;
    return (h ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == Axis::Horizontal ? Edge::Left : Edge::Top, pos,
                                        size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float pos) {
    // sizeDelta equals the child's size only where its anchors coincide on this axis, which the
    // call below makes true from then on.
    const Vec2 sd = child.sizeDelta();
    child.SetInsetAndSizeFromParentEdge(axis == Axis::Horizontal ? Edge::Left : Edge::Top, pos,
                                        axis == Axis::Horizontal ? sd.x : sd.y);
}

}  // namespace engine::ui
