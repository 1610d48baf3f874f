#include "game/art/arrow_sprites.h"

#include "game/art/sprite_paint.h"

namespace game {

using namespace sprites;

engine::Image PaintTutorialArrow(int width, int height) {
    return Paint(width, height, [](Frame& f) {
        const float W = static_cast<float>(f.s.width());
        const float H = static_cast<float>(f.s.height());
        // The shape is inset by its rounding: the distance field minus the
        // radius gives the rounded arrow, and larger margins its rims.
        const float round = 0.05f * W;
        const float outline = 0.07f * W;
        const float rim = 0.035f * W;
        const float margin = round + outline + 0.04f * W;
        auto at = [&](float x, float y) {
            return Vec2{margin + x * (W - 2 * margin), margin + y * (H - 2 * margin)};
        };
        const std::vector<Vec2> shape = {at(0.3f, 0.0f),  at(0.7f, 0.0f), at(0.7f, 0.48f),
                                         at(1.0f, 0.48f), at(0.5f, 1.0f), at(0.0f, 0.48f),
                                         at(0.3f, 0.48f)};
        auto arrow = [&](Vec2 p, float grow) { return sdf::Polygon(p, shape) - round - grow; };
        const Rect all{0, 0, W, H};

        // A soft shadow under everything, a little below.
        const Vec2 drop{0, 0.025f * H};
        f.s.Fill(
            all, [&](Vec2 p) { return arrow(p - drop, outline + 0.03f * W); },
            [&](Vec2 p, float) {
                float d = arrow(p - drop, outline);
                return Color(0, 0, 0, 0.35f * Smooth(0.04f * W, 0, d));
            });
        // The dark outline, the white rim, then the warm body.
        f.s.Fill(
            all, [&](Vec2 p) { return arrow(p, outline); },
            [](Vec2, float) { return Rgb(40, 24, 70); });
        f.s.Fill(
            all, [&](Vec2 p) { return arrow(p, rim); }, [](Vec2, float) { return White(); });
        f.s.Fill(
            all, [&](Vec2 p) { return arrow(p, 0); },
            [&](Vec2 p, float) { return Vertical(Rgb(255, 226, 90), Rgb(255, 140, 30), f, p); });
        // A gloss along the shaft's left side, clipped to the body.
        const Vec2 a = at(0.4f, 0.06f), b = at(0.4f, 0.4f);
        f.s.Fill(
            all,
            [&](Vec2 p) {
                return std::max(sdf::Segment(p, a, b) - 0.045f * W, arrow(p, -0.02f * W));
            },
            [](Vec2, float) { return White(0.55f); });
    });
}

const engine::Sprite& TutorialArrowSprite() {
    engine::SpriteRegistry& registry = engine::SpriteRegistry::Global();
    if (const engine::Sprite* sprite = registry.Find(kTutorialArrowSpriteName)) return *sprite;
    return registry.Register(kTutorialArrowSpriteName, kTutorialArrowSpriteWidth,
                             kTutorialArrowSpriteHeight, PaintTutorialArrow);
}

}  // namespace game
