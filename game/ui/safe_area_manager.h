#pragma once
// Keeps the screen's containers clear of notches and rounded corners on the
// devices that have them; on the desktop the whole window is safe.

#include <vector>

#include "engine/object.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class SafeAreaManager : public engine::Component {
public:
    /// Full-screen rectangles to fit to the safe area (set with the scene).
    std::vector<engine::ui::RectTransform*> SafeAreaTargets;

    void Start() override;
    /// Fits every target to the screen's safe area.
    void Fit();
};

}  // namespace game
