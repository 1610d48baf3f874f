#pragma once
// Moves, sizes or scales a UI element between two layouts: "off" is where
// the scene put it (recorded at start), "on" is given here. The lower HUD
// uses one to get out of the way while no store pane is open.

#include "engine/math.h"
#include "engine/object.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class UITransformToggle : public engine::Component {
public:
    /// Which properties the "on" layout changes.
    bool AnimatePositionDelta = false;
    bool AnimatePosition = false;
    bool AnimateSizeDelta = false;
    bool AnimateScale = false;
    /// Seconds of real time to the "on" and back to the "off" layout.
    float OnDuration = 0.25f;
    float OffDuration = 0.25f;
    /// The "on" layout: a move from the recorded position, or a position,
    /// a size and a scale (local units of the element's parent).
    engine::Vec2 LocalPositionDeltaOn{};
    engine::Vec2 LocalPositionOn{};
    engine::Vec2 LocalSizeDeltaOn{};
    engine::Vec2 LocalScaleOn{1, 1};

    bool IsToggledOn() const { return isOn; }
    /// Changing the state animates to its layout; setting the state it is
    /// already in does nothing. Before the toggle has started the state is
    /// only stored: start applies it.
    void SetIsToggledOn(bool value);

    void Awake() override;
    void Start() override;

private:
    void Apply();

    engine::ui::RectTransform* rect = nullptr;
    engine::Vec2 originalLocalPosition{};
    engine::Vec2 originalSizeDelta{};
    engine::Vec2 originalLocalScale{1, 1};
    bool isOn = false;
    bool started = false;
};

}  // namespace game
