/*
 * Runs a popup's life on a single tween that drives both its rise and its alpha, then hands the
 * object back through Recycle. The tween is bound to this component, so Stop ends it before the
 * object is reused or destroyed.
 */
#include "game/universe/fading_text.h"

#include "engine/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/util/object_pool.h"

namespace game {

void FadingText::Stop() {
    engine::Tweens::Kill(engine::TweenTarget(*this));
}

void FadingText::SetAlpha(float alpha) {
    alpha_ = alpha;
    for (engine::ui::Text* t : TargetText)
        t->color = OriginalColor.WithAlpha(OriginalColor.a * alpha);
    for (size_t i = 0; i < TargetSprites.size(); ++i)
        TargetSprites[i]->color = TargetSprites[i]->color.WithAlpha(spriteAlphas_[i] * alpha);
}

void FadingText::AnimateAndFade() {
    Stop();
    // Recorded before SetAlpha changes the pictures, and kept on reuse: a popup that has faded out
    // would otherwise record 0 and stay invisible.
    if (spriteAlphas_.size() != TargetSprites.size()) {
        spriteAlphas_.clear();
        for (const engine::ui::Image* i : TargetSprites) spriteAlphas_.push_back(i->color.a);
    }
    SetAlpha(1);
    engine::Transform& t = transform();
    const engine::Vec2 from = t.localPosition();
    // It rises with the animations' default easing and stays readable for
    // most of its life before it fades.
    engine::Tweens::Value(
        engine::TweenTarget(*this), 0, 1, Lifetime,
        [this, &t, from](float k) {
            t.SetLocalPosition(
                {from.x, from.y + kRise * engine::EaseValue(engine::kDefaultEase, k)});
            // The cubic keeps it readable: halfway, at k = 0.5, alpha is still 1 - 0.125 = 0.875.
            SetAlpha(1 - engine::EaseValue(engine::Ease::InCubic, k));
        })
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { Recycle(); });
}

void FadingText::Recycle() {
    Stop();
    if (ObjectPool::Instance != nullptr)
        ObjectPool::Instance->Recycle(gameObject());
    else
        gameObject().scene().Destroy(gameObject());
}

}  // namespace game
