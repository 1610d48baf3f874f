/*
 * Forwards each layout pass to the shared base with true as the second argument; the horizontal
 * input pass also calls LayoutGroup first, so it is defined out of line.
 */
#pragma once
// Children one below the other, top to bottom.

#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace engine::ui {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(Axis::Vertical, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(Axis::Horizontal, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(Axis::Vertical, true); }
};

}  // namespace engine::ui
