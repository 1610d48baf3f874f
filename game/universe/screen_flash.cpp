/*
 * Shows one full-screen image in a colour and tweens its alpha to 0, with the object's active flag
 * doubling as the flashing state. A new flash and destruction both kill the tween first, because
 * its callbacks hold raw pointers to the image and this component.
 */
#include "game/universe/screen_flash.h"

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace game {

void ScreenFlash::DoFlashEffect(engine::Color color, float time, engine::Ease ease) {
    if (FlashEffectImage == nullptr) return;
    engine::ui::Image* image = FlashEffectImage;
    engine::Tweens::Kill(engine::TweenTarget(*this));
    image->color = color;
    gameObject().SetActive(true);
    // Written as a negation so that a NaN time also ends hidden here, along with zero and negative
    // ones.
    if (!(time > 0)) {
        gameObject().SetActive(false);
        return;
    }
    const float from = color.a;
    engine::Tweens::Value(engine::TweenTarget(*this), from, 0, time,
                          [image](float a) { image->color = image->color.WithAlpha(a); })
        .SetEase(ease)
        .OnComplete([this] { gameObject().SetActive(false); });
}

bool ScreenFlash::IsFlashing() const {
    return gameObject().activeSelf();
}

void ScreenFlash::OnDestroy() {
    engine::Tweens::Kill(engine::TweenTarget(*this));
}

}  // namespace game
