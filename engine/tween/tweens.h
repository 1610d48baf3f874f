#pragma once
// The game's way into the tween manager of the running engine: typed value
// animations, the transform and colour shortcuts, sequences and kills.
//
//     engine::Tweens::Kill(panel.transform());
//     panel.transform().SetLocalScale(0.8f);
//     engine::Tweens::Scale(panel.transform(), {1, 1}, 0.35f).SetEase(engine::Ease::OutBack);

#include <functional>
#include <memory>

#include "engine/math.h"
#include "engine/tween/tween_manager.h"

namespace engine {

/// What a value animation can animate: a value of one of these types.
template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, Vec2> || std::is_same_v<T, Color>;

/// Something with a colour: an image, a sprite, a text.
template <class G>
concept HasColor = std::is_base_of_v<Object, G> && requires(G g, Color c) {
    { g.color() } -> std::convertible_to<Color>;
    g.SetColor(c);
};

class Tweens {
public:
    static TweenManager& Manager() { return TweenManager::Current(); }

    /// Animates from the value `getter` reads at the first step to `endValue`.
    template <TweenValue T>
    static Tween To(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter,
                    T endValue, float duration) {
        auto state = std::make_shared<State<T>>(
            State<T>{std::move(getter), std::move(setter), T{}, endValue});
        return Manager().Create(
            std::move(target), duration, [state] { state->from = state->getter(); },
            [state](float e) { state->setter(Lerp(state->from, state->to, e)); });
    }
    /// A value from `from` to `to` handed to `onValue` at every step.
    static Tween Value(TweenTarget target, float from, float to, float duration,
                       std::function<void(float)> onValue);

    /// Local scale (x, y) to `to`.
    static Tween Scale(Transform& transform, Vec2 to, float duration);
    static Tween ScaleX(Transform& transform, float to, float duration);
    static Tween LocalMove(Transform& transform, Vec2 to, float duration);
    static Tween LocalMoveY(Transform& transform, float to, float duration);
    /// Local z rotation to `degrees`, the plain way (no wrapping).
    static Tween LocalRotate(Transform& transform, float degrees, float duration);

    template <HasColor G>
    static Tween ColorTo(G& graphic, Color to, float duration) {
        G* g = &graphic;
        return To<Color>(
            TweenTarget(graphic), [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to,
            duration);
    }
    /// Alpha only; the colour stays.
    template <HasColor G>
    static Tween Fade(G& graphic, float alpha, float duration) {
        G* g = &graphic;
        return To<float>(
            TweenTarget(graphic), [g] { return g->color().a; },
            [g](float a) { g->SetColor(g->color().WithAlpha(a)); }, alpha, duration);
    }

    static Sequence NewSequence(TweenTarget target = {}) {
        return Manager().CreateSequence(std::move(target));
    }

    /// Kills every running animation of `target`; with `complete` they jump
    /// to their end values first. Returns how many.
    static int Kill(const TweenTarget& target, bool complete = false) {
        return Manager().Kill(target.Key(), complete);
    }
    static bool IsTweening(const TweenTarget& target) { return Manager().IsTweening(target.Key()); }
    static int Pause(const TweenTarget& target) { return Manager().Pause(target.Key()); }
    static int Play(const TweenTarget& target) { return Manager().Play(target.Key()); }

private:
    template <class T>
    struct State {
        std::function<T()> getter;
        std::function<void(T)> setter;
        T from;
        T to;
    };
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static double Lerp(double a, double b, float t) { return a + (b - a) * t; }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

}  // namespace engine
