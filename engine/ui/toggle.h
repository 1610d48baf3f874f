#pragma once
// An on/off switch: a click flips it; its graphic (a check mark) shows
// while it is on.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Shown while on; weak.
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace engine::ui
