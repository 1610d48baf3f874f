/*
 * Keeps pointer and selection events as flags and derives from them, together with
 * interactability, one state whose colour tints the target graphic. Each handler changes its flag
 * first and then calls UpdateLook(), which works the state out afresh through
 * currentSelectionState(). The derived state itself is not stored, so the flags are what must be
 * kept right.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // The event system must not keep a selection on a control that can no longer be used.
    if (!value && EventSystem::current() != nullptr &&
        EventSystem::current()->currentSelectedGameObject() == &gameObject())
        EventSystem::current()->SetSelectedGameObject(nullptr);
    UpdateLook();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::StateAt(gameObject()).interactable;
}

// The order of the tests is the priority: a selected control under the pointer shows Selected, not
// Highlighted. A held pointer that slides off ends Pressed, and sliding back restores it.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateLook() {
    Graphic* g = targetGraphic.Get();
    if (g == nullptr || transition != Transition::ColorTint) return;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            g->tint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            g->tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            g->tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            g->tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            g->tint = colors.disabledColor;
            break;
    }
}

// Clears the flags so that a control enabled again does not start out pressed or highlighted.
void Selectable::OnDisable() {
    isPointerDown_ = false;
    isPointerInside_ = false;
    hasSelection_ = false;
    // Set directly, because UpdateLook() would choose the disabled colour for a control that is
    // not interactable.
    if (Graphic* g = targetGraphic.Get(); g != nullptr && transition == Transition::ColorTint)
        g->tint = colors.normalColor;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (IsInteractable() && EventSystem::current() != nullptr)
        EventSystem::current()->SetSelectedGameObject(&gameObject());
    // Set even when not interactable; IsPressed() checks that itself.
    isPointerDown_ = true;
    UpdateLook();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    isPointerDown_ = false;
    UpdateLook();
}

void Selectable::OnPointerEnter(PointerEventData& data) {
    isPointerInside_ = true;
    UpdateLook();
}

void Selectable::OnPointerExit(PointerEventData& data) {
    isPointerInside_ = false;
    UpdateLook();
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    UpdateLook();
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    UpdateLook();
}

}  // namespace engine::ui
