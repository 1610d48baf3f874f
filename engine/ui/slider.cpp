/*
 * Turns a pointer position into a value and the value into anchors for the fill and the handle.
 * Input runs from UpdateDrag() through SetNormalizedValue() to SetValue(), which clamps, redraws
 * and then notifies. Both directions of the conversion apply the same reversal, so the handle
 * follows the pointer.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

RectTransform* RectOf(const Ref<GameObject>& object) {
    GameObject* o = object.Get();
    return o != nullptr ? dynamic_cast<RectTransform*>(&o->transform()) : nullptr;
}

}  // namespace

float Slider::Clamp(float v) const {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamp(v);
    // The comparison follows clamping: with whole numbers, 3.4 on a slider already at 3 raises no
    // event, but the anchors are still refreshed.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range has no proportion to compute, so it counts as 0.
    if (mathf::Approximately(minValue, maxValue)) return 0;
    return mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(mathf::LerpUnclamped(minValue, maxValue, mathf::Clamp01(n)));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The range fields are public and may have changed since the value was set; listeners are not
    // told of this correction.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = Vertical() ? 1 : 0;
    if (RectTransform* fill = RectOf(fillRect)) {
        Vec2 lo{0, 0};
        Vec2 hi{1, 1};
        // A reversed fill grows from the far end: at n = 0.25 it spans 0.75 to 1.
        if (Reversed())
            (axis == 0 ? lo.x : lo.y) = 1 - n;
        else
            (axis == 0 ? hi.x : hi.y) = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = RectOf(handleRect)) {
        const float at = Reversed() ? 1 - n : n;
        Vec2 lo{0, 0};
        Vec2 hi{1, 1};
        if (axis == 0)
            lo.x = hi.x = at;
        else
            lo.y = hi.y = at;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    // The parent is measured, since the track's own rectangle moves with the value.
    RectTransform* track = RectOf(fillRect);
    if (track == nullptr) track = RectOf(handleRect);
    RectTransform* container = track != nullptr ? track->parentRect() : nullptr;
    if (container == nullptr) container = dynamic_cast<RectTransform*>(&transform());
    if (container == nullptr) return;
    Vec2 local = container->InverseTransformPoint(data.position);
    Rect r = container->rect();
    // With r.x = -100 and a width of 200, a local x of 50 gives 0.75, or 0.25 when reversed.
    float n = Vertical() ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                         : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) UpdateDrag(data);
}

}  // namespace engine::ui
