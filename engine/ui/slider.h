#pragma once
// A slider: a value between a minimum and a maximum, shown by a fill that
// stretches across its container and a handle at its end. Pressing or
// dragging on it sets the value from the pointer's place.

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Objects with rect transforms whose anchors the slider sets; weak.
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps (and rounds with wholeNumbers); listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override {
        data.useDragThreshold = false;
    }

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    bool Vertical() const {
        return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    }

    float value_ = 0;
};

}  // namespace engine::ui
