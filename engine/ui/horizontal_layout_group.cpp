/*
 * Measures a row's width, running the base class's pass before the shared calculation.
 */
#include "engine/ui/horizontal_layout_group.h"

namespace engine::ui {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(Axis::Horizontal, false);
}

}  // namespace engine::ui
