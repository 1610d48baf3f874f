#pragma once
// The shared rules of the row and column layout groups.

#include "engine/ui/layout_group.h"

namespace engine::ui {

/// Children in a row (horizontal) or a column (vertical), with spacing,
/// optionally sized by the group and expanded to fill it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    /// The group sets the children's sizes (from their preferred sizes), not just their places.
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

    bool TakeLayoutChange() override;

protected:
    void CalcAlongAxis(Axis axis, bool isVertical);
    void SetChildrenAlongAxis(Axis axis, bool isVertical);

private:
    struct Settings {
        float spacing;
        bool switches[5];
        bool operator==(const Settings&) const = default;
    };
    SettingsWatch<Settings> watch_;

    void GetChildSizes(const RectTransform& child, Axis axis, bool controlSize, bool forceExpand,
                       float* min, float* preferred, float* flexible) const;
};

}  // namespace engine::ui
