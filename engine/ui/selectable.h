#pragma once
// Base of the controls (buttons, toggles, sliders, input fields): whether
// it can be used, and its look while normal, pressed or disabled, shown by
// tinting its target graphic.

#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color selectedColor = Color::FromBytes(245, 245, 245);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    /// The graphic that shows the state; weak.
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    /// Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return isPointerDown_ && isPointerInside_ && IsInteractable(); }
    SelectionState currentSelectionState() const;

    void Awake() override;
    void OnEnable() override { UpdateLook(); }
    void OnDisable() override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    /// Shows the current state (the colour tint); controls call it when their state changes.
    void UpdateLook();

private:
    bool interactable_ = true;
    bool isPointerDown_ = false;
    bool isPointerInside_ = false;
    bool hasSelection_ = false;
};

}  // namespace engine::ui
