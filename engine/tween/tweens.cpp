/*
 * Builds animations by handing the tween manager a target and closures. Value knows both ends at
 * once and needs no start callback, while the transform shortcuts go through To, which reads the
 * start only at the first step. The closures hold a plain pointer to the transform, so they must
 * not run after it is gone.
 */
#include "engine/tween/tweens.h"

namespace engine {

Tween Tweens::Value(TweenTarget target, float from, float to, float duration,
                    std::function<void(float)> onValue) {
    // Lerp does not clamp: from 2 to 6, e = 0.25 gives 3 and e = 1.1 gives 6.4.
    return Manager().Create(
        std::move(target), duration, nullptr,
        [from, to, onValue = std::move(onValue)](float e) { onValue(Lerp(from, to, e)); });
}

Tween Tweens::Scale(Transform& transform, Vec2 to, float duration) {
    Transform* t = &transform;
    return To<Vec2>(
        TweenTarget(transform), [t] { return t->localScale(); },
        [t](Vec2 v) { t->SetLocalScale(v); }, to, duration);
}

Tween Tweens::ScaleX(Transform& transform, float to, float duration) {
    Transform* t = &transform;
    return To<float>(
        TweenTarget(transform), [t] { return t->localScale().x; },
        [t](float x) {
            // y is read again at every step, so another animation may change it meanwhile.
            t->SetLocalScale(Vec2{x, t->localScale().y});
        },
        to, duration);
}

Tween Tweens::LocalMove(Transform& transform, Vec2 to, float duration) {
    Transform* t = &transform;
    return To<Vec2>(
        TweenTarget(transform), [t] { return t->localPosition(); },
        [t](Vec2 v) { t->SetLocalPosition(v); }, to, duration);
}

Tween Tweens::LocalMoveY(Transform& transform, float to, float duration) {
    Transform* t = &transform;
    return To<float>(
        TweenTarget(transform), [t] { return t->localPosition().y; },
        [t](float y) {
            // x is read afresh, as y is in ScaleX.
            t->SetLocalPosition(Vec2{t->localPosition().x, y});
        },
        to, duration);
}

Tween Tweens::LocalRotate(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    return To<float>(
        TweenTarget(transform), [t] { return t->localRotation(); },
        [t](float d) { t->SetLocalRotation(d); }, degrees, duration);
}

}  // namespace engine
