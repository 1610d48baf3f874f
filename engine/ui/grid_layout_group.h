/*
 * Holds the grid's settings and its layout hooks; the horizontal placing step is empty because the
 * vertical one places both axes.
 */
#pragma once
// Children in a grid of equal cells, filled row by row (or column by
// column) from a corner.

#include "engine/ui/layout_group.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    // The order carries meaning: the value modulo 2 picks the side and divided by 2 picks top or
    // bottom.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // Columns or rows, depending on the constraint; values below 1 count as 1, and Flexible
    // ignores it.
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override;
    bool TakeLayoutChange() override;

private:
    // Filled by position in TakeLayoutChange, so the field order must match there.
    struct Settings {
        Vec2 cellSize;
        Vec2 spacing;
        Corner startCorner;
        StartAxis startAxis;
        Constraint constraint;
        int constraintCount;
        bool operator==(const Settings&) const = default;
    };
    SettingsWatch<Settings> watch_;
};

}  // namespace engine::ui
