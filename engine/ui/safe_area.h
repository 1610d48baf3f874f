#pragma once
// Fits its rectangle to the screen's safe area (clear of notches and
// rounded corners): its anchors become the safe area's share of the screen.

#include "engine/math.h"
#include "engine/object.h"

namespace engine::ui {

class SafeArea : public Component {
public:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    /// Fits now (it does so by itself whenever the safe area changes).
    void Fit();

private:
    Rect fitted_{-1, -1, -1, -1};
};

}  // namespace engine::ui
