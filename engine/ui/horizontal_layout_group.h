/*
 * Ties the shared line layout to a row by passing false for isVertical on both axes, so widths add
 * up while the tallest child sets the height.
 */
#pragma once
// Children side by side, left to right.

#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace engine::ui {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(Axis::Vertical, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(Axis::Horizontal, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(Axis::Vertical, false); }
};

}  // namespace engine::ui
