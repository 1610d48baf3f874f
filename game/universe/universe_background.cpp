/*
 * Maps the zoom's progress into one picture's own 0 to 1 range and sets visibility, alpha and
 * scale from it, loading the sprite the first time it is needed. Initialize must run first, since
 * it builds the scale curve from Config.
 */
#include "game/universe/universe_background.h"

#include "game/art/asset_manager.h"
#include "game/core/game.h"

namespace game {

void UniverseBackground::Initialize() {
    BackgroundImage.visible = false;
    ScaleCurve = KeyframeCurve::Flat({{0.0f, Config.ScaleStart}, {1.0f, Config.ScaleEnd}});
}

void UniverseBackground::SetProgress(float progress) {
    float t = (progress - Config.RangeStart) / (Config.RangeEnd - Config.RangeStart);
    _progress = t;
    // A range of 4 to 6 turns progress 5 into 0.5. The negated test also hides the picture when t
    // is NaN.
    if (!(t >= 0 && t <= 1)) {
        BackgroundImage.visible = false;
        return;
    }
    BackgroundImage.visible = true;
    if (BackgroundImage.sprite == nullptr && Game != nullptr)
        BackgroundImage.sprite = Game->AssetManager->LoadSprite(Config.SpriteName);
    BackgroundImage.alpha = FadeCurve.Evaluate(t);
    float s = ScaleCurve.Evaluate(t);
    transform().SetLocalScale(engine::Vec2{s, s});
}

}  // namespace game
