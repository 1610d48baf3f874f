/*
 * Runs the base group's horizontal input pass before calculating this group's own horizontal axis.
 */
#include "engine/ui/vertical_layout_group.h"

namespace engine::ui {

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(Axis::Horizontal, true);
}

}  // namespace engine::ui
