#pragma once
// The game's button: it shrinks under the finger and clicks on the way down
// and up, so a press is felt before anything happens.

#include "engine/ui/button.h"

namespace game {

class UIButton : public engine::ui::Button {
public:
    /// The button (its target graphic) shrinks while pressed.
    bool UseScaleEffect = true;
    /// The scale factor while pressed.
    float ScaleOnPointerDown = 0.8f;
    bool UseClickDownAudio = true;
    bool UseClickUpAudio = true;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;

    bool IsScaledRightNow() const { return isScaledRightNow; }

private:
    /// Shrinks or restores once: a second request of the same kind changes nothing.
    void ScaleEffect(bool on);

    bool isScaledRightNow = false;
};

}  // namespace game
