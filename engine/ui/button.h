#pragma once
// A button: a click (press and release on it, no drag taken by another in
// between) calls the onClick listeners while it is interactable. Pressing
// and dragging off it is no click.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine::ui
