#pragma once
// Base of the layout groups: padding, the alignment of the children in the
// space, and the sizes the group reports from its children's.

#include <vector>

#include "engine/ui/layout_controller.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/settings_watch.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    bool operator==(const Padding&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return total_[0][0]; }
    float preferredWidth() const override { return total_[0][1]; }
    float flexibleWidth() const override { return total_[0][2]; }
    float minHeight() const override { return total_[1][0]; }
    float preferredHeight() const override { return total_[1][1]; }
    float flexibleHeight() const override { return total_[1][2]; }

    void CalculateLayoutInputHorizontal() override;
    /// Padding or alignment changed (the kinds of group add their own settings).
    bool TakeLayoutChange() override;

protected:
    RectTransform* rectTransform() const { return transform().AsRectTransform(); }
    /// Active children that take part in the layout, in order.
    const std::vector<RectTransform*>& rectChildren() const { return children_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, Axis axis);
    float GetTotalMinSize(Axis axis) const { return total_[static_cast<int>(axis)][0]; }
    float GetTotalPreferredSize(Axis axis) const { return total_[static_cast<int>(axis)][1]; }
    float GetTotalFlexibleSize(Axis axis) const { return total_[static_cast<int>(axis)][2]; }
    /// 0 (left/top) to 1 (right/bottom) from the child alignment.
    float GetAlignmentOnAxis(Axis axis) const;
    /// Where a block of `requiredSpaceWithoutPadding` starts under the alignment.
    float GetStartOffset(Axis axis, float requiredSpaceWithoutPadding) const;
    /// Places `child` at `pos` from the left (top) edge, `size` across.
    static void SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, Axis axis, float pos);

private:
    struct Settings {
        Padding padding;
        TextAnchor childAlignment;
        bool operator==(const Settings&) const = default;
    };
    std::vector<RectTransform*> children_;
    float total_[2][3] = {{0, 0, 0}, {0, 0, 0}};
    SettingsWatch<Settings> watch_;
};

}  // namespace engine::ui
