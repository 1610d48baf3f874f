/*
 * Measures and places children in a grid of equal cells. The two measuring passes turn the child
 * count into columns and rows, and SetLayoutVertical then places both axes at once, since the
 * number of cells across and down depends on both sizes. In flexible mode the height depends on
 * how many columns fit, so the width has to be settled before the vertical measuring runs.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Rounds up for counts from zero: 7 children in threes give (7 + 2) / 3 = 3 lines, and none give
// 0.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

}  // namespace

bool GridLayoutGroup::TakeLayoutChange() {
    // Both checks run into locals first; joined directly by ||, a change in the base would skip
    // the second.
    const bool base = LayoutGroup::TakeLayoutChange();
    const bool own =
        watch_.Changed({cellSize, spacing, startCorner, startAxis, constraint, constraintCount});
    return base || own;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren().size());
    const int count = std::max(constraintCount, 1);
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, count);
    } else {
        minColumns = 1;
        // Prefers a nearly square grid: 10 children give a root of about 3.16 and so 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    auto width = [&](int columns) {
        // The last column has no gap after it: 3 columns of 100 with spacing 10 take 110 * 3 - 10
        // = 320, plus padding.
        return padding.Horizontal() + (cellSize.x + spacing.x) * columns - spacing.x;
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, Axis::Horizontal);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren().size());
    const int count = std::max(constraintCount, 1);
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
    } else {
        RectTransform* rt = rectTransform();
        float w = rt != nullptr ? rt->rect().width : 0;
        // The inverse of the width formula: 320 of inner width gives 330.001 / 110, so 3 columns.
        // The small addition keeps rounding from losing a column that fits exactly, and one column
        // is the least.
        int columns = std::max(
            1, static_cast<int>(std::floor((w - padding.Horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        rows = CeilDiv(n, columns);
    }
    float h = padding.Vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    SetLayoutInputForAxis(h, h, -1, Axis::Vertical);
}

void GridLayoutGroup::SetLayoutVertical() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const auto& kids = rectChildren();
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;
    const Rect r = rt->rect();
    const int count = std::max(constraintCount, 1);
    int cellsX, cellsY;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count;
        cellsY = CeilDiv(n, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count;
        cellsX = CeilDiv(n, cellsY);
    } else {
        cellsX = std::max(
            1, static_cast<int>(std::floor((r.width - padding.Horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        cellsY = std::max(
            1, static_cast<int>(std::floor((r.height - padding.Vertical() + spacing.y + 0.001f) /
                                           (cellSize.y + spacing.y))));
    }
    // Relies on the order of Corner: odd values start at the right, values from 2 start at the
    // bottom.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == StartAxis::Horizontal) {
        perMainAxis = cellsX;
        // Cells really used, so that alignment moves the filled block: 3 children with room for 5
        // columns make a block 3 wide. The early return on no children keeps the bounds of clamp
        // in order.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
    }
    const float requiredX = actualX * cellSize.x + (actualX - 1) * spacing.x;
    const float requiredY = actualY * cellSize.y + (actualY - 1) * spacing.y;
    const float startX = GetStartOffset(Axis::Horizontal, requiredX);
    const float startY = GetStartOffset(Axis::Vertical, requiredY);
    for (int i = 0; i < n; ++i) {
        int x = startAxis == StartAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == StartAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors within the used block. With 3 columns and 2 rows, child 4 falls on x = 1, y = 1,
        // and a lower start corner turns that y into 0.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*kids[static_cast<size_t>(i)], Axis::Horizontal,
                          startX + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*kids[static_cast<size_t>(i)], Axis::Vertical,
                          startY + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace engine::ui
