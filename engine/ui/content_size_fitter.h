#pragma once
// Sizes its own rectangle to what its content asks for (the preferred size
// of its layout group or text), for example the content of a scroll view.

#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/settings_watch.h"

namespace engine::ui {

class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(Axis::Horizontal); }
    void SetLayoutVertical() override { Fit(Axis::Vertical); }
    bool IsSelfController() const override { return true; }
    bool TakeLayoutChange() override { return watch_.Changed({horizontalFit, verticalFit}); }

private:
    struct Settings {
        FitMode horizontal;
        FitMode vertical;
        bool operator==(const Settings&) const = default;
    };
    SettingsWatch<Settings> watch_;

    void Fit(Axis axis);
};

}  // namespace engine::ui
