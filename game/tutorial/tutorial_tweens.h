#pragma once
// Colour and alpha animations of a UI graphic (its colour is a plain field).

#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"

namespace game::tutorial_tweens {

inline engine::Tween ColorTo(engine::ui::Graphic& graphic, engine::Color to, float duration) {
    engine::ui::Graphic* g = &graphic;
    return engine::Tweens::To<engine::Color>(
        engine::TweenTarget(graphic), [g] { return g->color; },
        [g](engine::Color c) { g->color = c; }, to, duration);
}

inline engine::Tween FadeTo(engine::ui::Graphic& graphic, float alpha, float duration) {
    engine::ui::Graphic* g = &graphic;
    return engine::Tweens::To<float>(
        engine::TweenTarget(graphic), [g] { return g->color.a; },
        [g](float a) { g->color = g->color.WithAlpha(a); }, alpha, duration);
}

}  // namespace game::tutorial_tweens
