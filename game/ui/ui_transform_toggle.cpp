/*
 * Records the element's layout in Start, then tweens the chosen properties between that layout and
 * the "on" values. SetIsToggledOn stores the state and Apply starts the tweens, each from wherever
 * the element is at that moment.
 */
#include "game/ui/ui_transform_toggle.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace game {

void UITransformToggle::Awake() {
    rect = dynamic_cast<engine::ui::RectTransform*>(&transform());
}

void UITransformToggle::Start() {
    // Without a RectTransform, started stays false, so SetIsToggledOn never reaches Apply, which
    // dereferences rect.
    if (rect == nullptr) return;
    originalLocalPosition = rect->localPosition();
    originalSizeDelta = rect->sizeDelta();
    originalLocalScale = rect->localScale();
    started = true;
    Apply();
}

void UITransformToggle::SetIsToggledOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    if (started) Apply();
}

void UITransformToggle::Apply() {
    engine::ui::RectTransform& r = *rect;
    // A toggle in mid-animation must stop the old tweens first, or both would drive the same
    // properties.
    engine::Tweens::Kill(r);
    const float duration = isOn ? OnDuration : OffDuration;
    if (AnimatePositionDelta || AnimatePosition) {
        engine::Vec2 to = originalLocalPosition;
        // AnimatePosition wins when both position flags are set.
        if (isOn)
            to = AnimatePosition ? LocalPositionOn : originalLocalPosition + LocalPositionDeltaOn;
        engine::Tweens::LocalMove(r, to, duration);
    }
    if (AnimateSizeDelta) {
        engine::ui::RectTransform* target = &r;
        engine::Tweens::To<engine::Vec2>(
            engine::TweenTarget(r), [target] { return target->sizeDelta(); },
            [target](engine::Vec2 size) { target->SetSizeDelta(size); },
            isOn ? LocalSizeDeltaOn : originalSizeDelta, duration);
    }
    if (AnimateScale) engine::Tweens::Scale(r, isOn ? LocalScaleOn : originalLocalScale, duration);
}

}  // namespace game
