/*
 * Adds a press scale and click sounds to the base button, whose handler runs first each time. Up,
 * exit and click all restore the scale, and a flag makes the repeats harmless.
 */
#include "game/ui/ui_button.h"

#include "engine/audio/audio.h"
#include "engine/ui/graphic.h"

namespace game {

void UIButton::OnPointerDown(engine::ui::PointerEventData& data) {
    Button::OnPointerDown(data);
    if (!IsInteractable()) return;
    if (UseClickDownAudio) engine::Audio::PlayCue("ui-click-down");
    ScaleEffect(true);
}

void UIButton::OnPointerUp(engine::ui::PointerEventData& data) {
    Button::OnPointerUp(data);
    ScaleEffect(false);
}

void UIButton::OnPointerExit(engine::ui::PointerEventData& data) {
    Button::OnPointerExit(data);
    ScaleEffect(false);
}

void UIButton::OnPointerClick(engine::ui::PointerEventData& data) {
    // Read before the base handler, since what the click triggers may disable or hide this button.
    const bool clicks = isActiveAndEnabled() && IsInteractable();
    Button::OnPointerClick(data);
    if (clicks && UseClickUpAudio) engine::Audio::PlayCue("ui-click-up");
    ScaleEffect(false);
}

void UIButton::ScaleEffect(bool on) {
    // A zero factor is refused because restoring divides by it.
    if (!UseScaleEffect || on == isScaledRightNow || ScaleOnPointerDown == 0) return;
    engine::Transform& target = targetGraphic ? targetGraphic->transform() : transform();
    const engine::Vec2 scale = target.localScale();
    // Relative to the current scale, so a target at 0.5 goes to 0.4 with factor 0.8, then back to
    // 0.5.
    target.SetLocalScale(on ? scale * ScaleOnPointerDown : scale / ScaleOnPointerDown);
    isScaledRightNow = on;
}

}  // namespace game
