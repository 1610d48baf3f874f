#pragma once
// Something that sizes or places rect transforms during the layout pass:
// layout groups place their children, content-size fitters size their own
// rectangle. The pass sets widths first (parents before children), then
// heights, so a wrapped text's height follows its width.

namespace engine::ui {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    /// Self controllers (fitters) run before the other controllers of their object.
    virtual bool IsSelfController() const { return false; }
    /// True when a setting changed since the last call (see
    /// ILayoutElement::TakeLayoutChange); a layout group answers once for both.
    virtual bool TakeLayoutChange() { return false; }
};

}  // namespace engine::ui
